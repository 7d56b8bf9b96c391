/*
 * Checks the immediate-mode GUI by running drawing code in an Overlay's OnGUI and reading back
 * what the frame recorded. Input is scripted ahead: a press or a field's text is queued, and the
 * control drawn in the next frame returns it. GUI::Drawn() holds the latest frame, so tests run
 * frames first and look afterwards. Sizes and styles are checked directly on the skin, without a
 * frame.
 */
#include "platform/ui/gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/gui_layout.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

// Runs a drawing function as its OnGUI.
class Overlay : public Behaviour {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

class GuiTest : public testsupport::EngineTest {
 protected:
  Overlay* MakeOverlay(std::function<void()> draw) {
    Overlay* o = Make("Overlay")->AddComponent<Overlay>();
    // Tests pass lambdas that capture their locals by reference, so frames may run only while
    // those locals are alive.
    o->draw = std::move(draw);
    return o;
  }
};

TEST_F(GuiTest, EachFrameRecordsWhatItDrewWithColourAndStyle) {
  int frame = 0;
  MakeOverlay([&] {
    ++frame;
    GUI::color = Color::green();
    GUI::Label({10, 20, 100, 20}, "Ammo", "Box");
    // The colour applies to whatever is drawn after it, so it is set back to keep the button
    // white.
    GUI::color = Color::white();
    if (frame == 1) GUI::Box({0, 0, 50, 50}, "only once");
    GUI::Button({0, 40, 80, 20}, "Kill Monster");
  });
  Frames(1);
  ASSERT_EQ(GUI::Drawn().size(), 3u);
  Frames(1);
  const auto& drawn = GUI::Drawn();
  // Two, not five: the second frame replaces the first one's record.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, "label");
  EXPECT_EQ(drawn[0].text, "Ammo");
  // The label asked for "Box"; the record carries the name of the style that was found, regardless
  // of case.
  EXPECT_EQ(drawn[0].style, "box");
  EXPECT_EQ(drawn[0].color, Color::green());
  EXPECT_FLOAT_EQ(drawn[0].rect.y, 20.0f);
  EXPECT_EQ(drawn[1].kind, "button");
  EXPECT_EQ(drawn[1].color, Color::white());
  EXPECT_EQ(Event::current().type, EventType::Repaint);
}

TEST_F(GuiTest, APressReachesTheFirstMatchingButtonOfTheNextFrameOnly) {
  int first = 0, second = 0, other = 0;
  MakeOverlay([&] {
    if (GUI::Button({0, 0, 10, 10}, "Save")) ++first;
    if (GUI::Button({0, 20, 10, 10}, "Save")) ++second;
    if (GUI::Button({0, 40, 10, 10}, "Load")) ++other;
  });
  // Two buttons share this text. The first one drawn uses up the press, so the second gets
  // nothing, and the later frames do not repeat it.
  GUI::PressButton("Save");
  GUI::PressButton("Quit");  // nothing offers it: dropped
  Frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(other, 0);
  // With the GUI disabled a button is still drawn but does not take the press.
  GUI::enabled = false;
  GUI::PressButton("Load");
  Frames(1);
  EXPECT_EQ(other, 0);
}

TEST_F(GuiTest, TextFieldsReturnScriptedInputByDrawOrder) {
  std::string name = "Ann";
  std::string slot = "0";
  MakeOverlay([&] {
    name = GUI::TextField({0, 0, 100, 20}, name);
    slot = GUI::TextField({0, 30, 100, 20}, slot);
  });
  // Fields are counted from 0 in draw order, so index 1 is the slot field.
  GUI::SetTextFieldInput(1, "3");
  // The first frame returns "3" into slot; the second draws the field with it, which is what
  // CountDrawn sees.
  Frames(2);
  EXPECT_EQ(name, "Ann");
  EXPECT_EQ(slot, "3");
  EXPECT_EQ(GUI::CountDrawn("textfield", "3"), 1);
}

TEST_F(GuiTest, SizesFollowCharactersLinesAndPadding) {
  GUIStyle style{"plain", 10, Color::white(), {}};
  // At font size 10 a line is 12 high and a character 5.5 wide, so "abcd" gives 22. Empty text
  // still takes one line, and with several lines the widest sets the width.
  EXPECT_EQ(GUI::CalcSize(style, ""), Vector2(0, 12));
  EXPECT_EQ(GUI::CalcSize(style, "abcd"), Vector2(22, 12));
  EXPECT_EQ(GUI::CalcSize(style, "\xC3\x86\xC3\x86"), GUI::CalcSize(style, "ab"));  // characters, not bytes
  EXPECT_EQ(GUI::CalcSize(style, "ab\nabcd"), Vector2(22, 24));
  const GUIStyle& box = GUI::skin().GetStyle("Box");
  EXPECT_EQ(box.CalcSize("ab").x, GUI::skin().label.CalcSize("ab").x + 8);
  GUI::skin().customStyles.push_back(GUIStyle{"Title", 24, Color::red(), {}});
  EXPECT_EQ(GUI::skin().GetStyle("title").fontSize, 24);
  EXPECT_EQ(&GUI::skin().GetStyle("nope"), &GUI::skin().label);
  // A second lookup of the same unknown name falls back to label again but adds no log line.
  GUI::skin().GetStyle("nope");
  EXPECT_EQ(LogCount("unable to find style 'nope'"), 1);
}

TEST_F(GuiTest, LayoutStacksRowsAndPlacesRowItemsSideBySide) {
  MakeOverlay([] {
    GUILayout::BeginArea({100, 50, 400, 400});
    GUILayout::BeginHorizontal();
    GUILayout::Label("Player Name: ");
    GUILayout::TextField("Ann");
    GUILayout::EndHorizontal();
    GUILayout::Label("Player Level: 1");
    GUILayout::Button("Kill Monster");
    GUILayout::EndArea();
    GUILayout::EndArea();  // unmatched: ignored
  });
  Frames(1);
  const auto& d = GUI::Drawn();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FLOAT_EQ(d[0].rect.x, 100.0f);
  EXPECT_FLOAT_EQ(d[0].rect.y, 50.0f);
  EXPECT_FLOAT_EQ(d[1].rect.x, d[0].rect.xMax() + GUILayout::kSpacing);
  EXPECT_FLOAT_EQ(d[1].rect.y, 50.0f);
  // "Ann" alone would be narrow; a field keeps a minimum width.
  EXPECT_GE(d[1].rect.width, GUILayout::kMinFieldWidth);
  // The next row starts below the taller of the two items, whichever that is.
  const float rowBottom = std::max(d[0].rect.yMax(), d[1].rect.yMax());
  EXPECT_FLOAT_EQ(d[2].rect.y, rowBottom + GUILayout::kSpacing);
  EXPECT_FLOAT_EQ(d[2].rect.x, 100.0f);
  EXPECT_FLOAT_EQ(d[3].rect.y, d[2].rect.yMax() + GUILayout::kSpacing);
  Frames(1);  // a new frame starts the layout afresh
  EXPECT_FLOAT_EQ(GUI::Drawn()[0].rect.y, 50.0f);
}

}  // namespace
