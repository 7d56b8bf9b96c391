/*
 * Drives UI widgets from code, without real input, and checks their state and events. Click, Drag
 * and UIQuery::Press stand for the player and respect interactable, while setters and
 * onClick.Invoke() stand for game code. Change events are observed through lambdas or through a
 * Receiver whose methods are found by name. Fades need time to pass, so those tests step the
 * engine with Seconds() and alter Time::timeScale.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

class WidgetsTest : public testsupport::EngineTest {};

TEST_F(WidgetsTest, AlphaFadeRunsOnScaledTimeAndASecondFadeReplacesTheFirst) {
  Image* image = Make("Fade")->AddComponent<Image>();
  image->CrossFadeAlpha(0.0f, 2.0f, false);
  Seconds(1.0f);
  // Half of a two-second fade from 1 to 0; the tolerance allows for the rounding of many small
  // steps.
  EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-3f);
  // Paused time holds the fade.
  Time::timeScale = 0.0f;
  Seconds(1.0f);
  EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-3f);
  Time::timeScale = 1.0f;
  // Replaced in flight: the new fade starts from 0.5 and the old target no longer applies.
  image->CrossFadeAlpha(1.0f, 1.0f, false);
  Seconds(0.5f);
  // Halfway from 0.5 to 1.0 is 0.75.
  EXPECT_NEAR(image->GetAlpha(), 0.75f, 1e-3f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
  // Runs well beyond the end, so a first fade still at work would pull the alpha back towards 0.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
  EXPECT_FALSE(image->isFading());
}

TEST_F(WidgetsTest, FadesIgnoringTimeScaleRunWhilePausedAndZeroDurationsApplyAtOnce) {
  Text* text = Make("Label")->AddComponent<Text>();
  text->color = Color(1, 1, 1, 0.5f);
  Time::timeScale = 0.0f;
  text->CrossFadeAlpha(0.0f, 1.0f, true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(text->GetAlpha(), 0.0f);
  // No frame runs before the check, so a zero duration has to take effect inside the call itself,
  // even with time stopped.
  text->CrossFadeAlpha(1.0f, 0.0f, false);
  EXPECT_FLOAT_EQ(text->GetAlpha(), 1.0f);
  // The faded alpha multiplies the colour's own: 1.0 * 0.5 = 0.5. The fade does not overwrite
  // color.
  EXPECT_FLOAT_EQ(text->displayedColor().a, 0.5f);
  // On an inactive object a fade has nothing to run on and lands at once.
  text->gameObject().SetActive(false);
  text->CrossFadeAlpha(0.25f, 3.0f, false);
  EXPECT_FLOAT_EQ(text->GetAlpha(), 0.25f);
}

TEST_F(WidgetsTest, ButtonsFireOnlyWhileInteractableEnabledAndActive) {
  Button* button = Make("Buy")->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(button->Click());
  // Each condition is switched off alone and restored before the next, so every refusal has one
  // cause.
  button->interactable = false;
  EXPECT_FALSE(button->Click());
  button->interactable = true;
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  button->SetEnabled(true);
  button->gameObject().SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 1);
  // Code may still fire the event itself; only the player's press is guarded.
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 2);
}

class Receiver : public Behaviour {
 public:
  // Listeners by name reach just the methods bound here; the base class adds its own bindings
  // first.
  void BindCalls(CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Pressed", &Receiver::Pressed);
    table.Bind("Moved", &Receiver::Moved);
  }
  void Pressed() { ++presses; }
  void Moved(float v) { last = v; }
  int presses = 0;
  // Starts at a value outside the slider's range, so an event that did not arrive cannot pass for
  // one carrying 0.
  float last = -1.0f;
};

TEST_F(WidgetsTest, ListenersByNameAreSkippedOnceTheirTargetIsGone) {
  Button* button = Make("Play")->AddComponent<Button>();
  Receiver* receiver = Make("Menu")->AddComponent<Receiver>();
  button->onClick.AddListener(*receiver, "Pressed");
  // An unbound name does not stop the other listener; it costs one log line.
  button->onClick.AddListener(*receiver, "NotBound");
  button->Click();
  EXPECT_EQ(receiver->presses, 1);
  EXPECT_EQ(LogCount("no method 'NotBound'"), 1);
  DestroyImmediate(&receiver->gameObject());
  EXPECT_TRUE(button->Click());  // nothing left to call, and nothing breaks
  // Still 1: with the target gone, the unbound name is not reported again.
  EXPECT_EQ(LogCount("no method"), 1);
}

TEST_F(WidgetsTest, ListenersMayRemoveThemselvesAndAddOthersWhileFiring) {
  Button* button = Make("B")->AddComponent<Button>();
  int once = 0, later = 0;
  int id = 0;
  // The id is captured by reference because it is assigned only once AddListener has returned,
  // after the lambda was made.
  id = button->onClick.AddListener([&] {
    ++once;
    button->onClick.RemoveListener(id);
    button->onClick.AddListener([&] { ++later; });
  });
  button->Click();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 0);  // added during the call: runs from the next one
  button->Click();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 1);
  // The first listener removed itself, which leaves the one it added.
  EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST_F(WidgetsTest, SliderSetInCodeFiresItsChangeEventOnce) {
  Slider* slider = Make("Sensitivity")->AddComponent<Slider>();
  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  Receiver* receiver = Make("Settings")->AddComponent<Receiver>();
  slider->onValueChanged.AddListener(*receiver, "Moved");
  int fired = 0;
  slider->onValueChanged.AddListener([&](float) { ++fired; });

  slider->SetValue(5.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(receiver->last, 5.0f);
  slider->SetValue(5.0f);  // unchanged: silent
  EXPECT_EQ(fired, 1);
  // Moves the value without an event, as when stored settings are shown.
  slider->SetValueWithoutNotify(7.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(slider->value(), 7.0f);

  struct Case {
    float set, expect;
    bool whole;
  };
  // 42 and -3 are clamped to the range and 2.6 is rounded to 3. NaN becomes the minimum; as it
  // follows the 3, the 0 cannot be an old value left in place.
  for (const Case& c : {Case{42.0f, 10.0f, false}, Case{-3.0f, 0.0f, false}, Case{2.6f, 3.0f, true},
                        Case{std::nanf(""), 0.0f, false}}) {
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set;
  }
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
  slider->interactable = false;
  // A drag is the player's action, so interactable blocks it and the value stays.
  EXPECT_FALSE(slider->Drag(4.0f));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(WidgetsTest, TogglesAndChoosersNotifyOnlyOnChange) {
  Toggle* toggle = Make("Mute")->AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(toggle->isOn());
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  toggle->Click();
  // The toggle starts on. Setting it on is no change, setting it off notifies, the quiet set does
  // not, and the click turns it off again: two events, both false.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));

  Dropdown* dropdown = Make("Quality")->AddComponent<Dropdown>();
  Text* caption = Make("Caption")->AddComponent<Text>();
  dropdown->captionText = caption;
  dropdown->AddOptions({"Low", "Medium", "High"});
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  // From 0 to 2 notifies; 2 again and 9, clamped to 2, do not; -1 is clamped to 0 and notifies.
  dropdown->SetValue(2);
  dropdown->SetValue(2);
  dropdown->SetValue(9);   // clamped to the last option: no change
  dropdown->SetValue(-1);  // clamped to the first
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
  EXPECT_EQ(caption->text, "Low");
  // Without notification the caption still follows; just the listeners are left out.
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text, "Medium");
  EXPECT_EQ(chosen.size(), 2u);
  DestroyImmediate(&caption->gameObject());
  dropdown->SetValue(2);  // a caption that is gone is skipped
  EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace

#include "platform/ui/ui_query.h"

namespace {

using namespace platform;

TEST_F(WidgetsTest, ScreensAreReadAndPressedByLabelOrName) {
  GameObject* play = Make("PlayButton");
  Button* button = play->AddComponent<Button>();
  GameObject* label = Make("Label");
  // The text sits on a child object, so finding the button by "PLAY" depends on this parenting.
  label->transform().SetParent(&play->transform());
  label->AddComponent<Text>()->text = "PLAY";
  Make("Money")->AddComponent<Text>()->text = "10000";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  EXPECT_EQ(UIQuery::FindButton("PLAY"), button);
  EXPECT_EQ(UIQuery::FindButton("PlayButton"), button);
  EXPECT_TRUE(UIQuery::Press("PLAY"));
  EXPECT_FALSE(UIQuery::Press("QUIT"));
  button->interactable = false;
  // The button is found but refuses the press, so false does not tell a missing button from a
  // blocked one.
  EXPECT_FALSE(UIQuery::Press("PLAY"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UIQuery::VisibleTexts(), (std::vector<std::string>{"PLAY", "10000"}));
  // Switching off the parent hides the child's text as well.
  play->SetActive(false);
  EXPECT_EQ(UIQuery::FindButton("PLAY"), nullptr);
  EXPECT_EQ(UIQuery::VisibleTexts(), (std::vector<std::string>{"10000"}));
}

}  // namespace
