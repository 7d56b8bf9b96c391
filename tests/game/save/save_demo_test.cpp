/*
 * Tests the level-up rule and the two demo screens that let a player gain experience, save and
 * load. The screens work on the static Variables, which outlive a test, so the fixture resets them
 * before and after each one. Button presses and typed text are handed to GUI first and take effect
 * in the next frame, after which the tests read the drawn widgets, the log and PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/save/multi_index_saving.h"
#include "game/save/player_script.h"
#include "game/save/save_demo.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/gui.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SavedVariables;
using game::Variables;
using platform::GUI;
using platform::PlayerPrefs;

class SaveDemoTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetVariables();
  }
  void TearDown() override {
    game::ResetVariables();
    EngineTest::TearDown();
  }
  // Keeps the order of drawing, so comparing the result with a list also checks the layout order.
  static std::vector<std::string> DrawnTexts(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& d : GUI::Drawn())
      if (d.kind == kind) out.push_back(d.text);
    return out;
  }
};

TEST_F(SaveDemoTest, LevelUpRule) {
  struct Case {
    int experience, threshold, roll;
    bool levelled;
    int experienceAfter, thresholdAfter;
  };
  // Reaching the threshold subtracts it and doubles it: 95 + 10 = 105 leaves 5 and raises 100 to
  // 200. In the fourth row 199 leaves 99. In the last, doubling 1 << 30 would exceed an int, so
  // the threshold stops at INT_MAX.
  const Case cases[] = {
      {95, 100, 10, true, 5, 200},                                // the surplus carries over
      {0, 100, 99, false, 99, 100},                               // still below: nothing else changes
      {0, 100, 100, true, 0, 200},                                // exactly at the threshold levels up
      {0, 100, 199, true, 99, 200},                               // one level per kill, whatever the surplus
      {0, 1 << 30, INT_MAX, true, INT_MAX - (1 << 30), INT_MAX},  // sums saturate, never wrap
  };
  for (const Case& c : cases) {
    // Every case starts again at level 1 with speeds 3 and 1, which the checks below take as
    // given.
    game::ResetVariables();
    Variables::playerExpereience = c.experience;
    Variables::playerExpereinceTillNextLevel = c.threshold;
    EXPECT_EQ(game::GainExperience(c.roll), c.levelled) << c.experience << "+" << c.roll;
    EXPECT_EQ(Variables::playerExpereience, c.experienceAfter) << c.experience << "+" << c.roll;
    EXPECT_EQ(Variables::playerExpereinceTillNextLevel, c.thresholdAfter) << c.experience << "+" << c.roll;
    EXPECT_EQ(Variables::playerLevel, c.levelled ? 2 : 1);
    // A level adds a tenth to both speeds: 3 becomes 3.3 and 1 becomes 1.1.
    EXPECT_FLOAT_EQ(Variables::attackSpeed, c.levelled ? 3.3f : 3.0f);
    EXPECT_FLOAT_EQ(Variables::moveSpeed, c.levelled ? 1.1f : 1.0f);
  }
}

TEST_F(SaveDemoTest, PlayerScriptShowsThePlayerAndSavesOnlyOnALevelUp) {
  // Set before the first frame: the load on an empty store only warns, so this threshold survives
  // and appears in the experience label.
  Variables::playerExpereinceTillNextLevel = 1000000;  // no kill can level up
  Make("Demo")->AddComponent<game::PlayerScript>();
  Frames(1);
  EXPECT_TRUE(Logged(SavedVariables::kNoSavedDataWarning));  // loads when it first runs
  const std::vector<std::string> labels = {
      "Player Name: ", "Player Level: 1", "Player Experience: 0 / 1000000", "", "Stats", "-------",
      "Move Speed: 1", "Attack Speed: 3"};
  EXPECT_EQ(DrawnTexts("label"), labels);
  EXPECT_EQ(DrawnTexts("button"), (std::vector<std::string>{"Kill Monster", "Load", "Save"}));

  GUI::PressButton("Kill Monster");
  GUI::SetTextFieldInput(0, "Ann");  // an edit takes effect at once
  Frames(1);
  // Experience started at 0, so these bounds are the range of a single kill, 5 to 199.
  EXPECT_GE(Variables::playerExpereience, 5);
  EXPECT_LT(Variables::playerExpereience, 200);
  EXPECT_EQ(Variables::playerName, "Ann");
  EXPECT_FALSE(PlayerPrefs::HasKey("savedVariable"));

  // Any kill yields at least 5, so a threshold of 1 makes the next one level up for certain.
  Variables::playerExpereinceTillNextLevel = 1;
  GUI::PressButton("Kill Monster");
  Frames(1);
  EXPECT_EQ(Variables::playerLevel, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("playerLevel"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("playerName"), "Ann");
}

TEST_F(SaveDemoTest, MultiIndexSavingActsOnTheSlotTypedAtThePress) {
  auto* demo = Make("Demo")->AddComponent<game::MultiIndexSaving>();
  Frames(1);
  // The load at start, from slot 0: its marker, then the warning.
  ASSERT_EQ(platform::Debug::Lines().size(), 2u);
  EXPECT_EQ(platform::Debug::Lines()[0].text, "0");
  EXPECT_EQ(platform::Debug::Lines()[1].text, SavedVariables::kNoSavedDataWarning);
  EXPECT_EQ(DrawnTexts("label").front(), "Load From Index: ");
  EXPECT_EQ(DrawnTexts("button"), (std::vector<std::string>{"Kill Monster", "Save", "Load"}));

  Variables::playerMoney = 500;
  // Typed and pressed within the same frame: the save must go to slot 2, not to slot 0, which the
  // field held before.
  GUI::SetTextFieldInput(0, "2");
  GUI::PressButton("Save");
  Frames(1);
  EXPECT_EQ(demo->indexSaveSlot, "2");
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney2"), 500);
  EXPECT_EQ(PlayerPrefs::GetInt("savedVariable2"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("playerMoney"));

  // Overwrites the live value so that only a real load from slot 2 can bring back 500.
  Variables::playerMoney = 1;
  GUI::PressButton("Load");
  Frames(1);
  EXPECT_EQ(Variables::playerMoney, 500);
}

TEST_F(SaveDemoTest, SlotThatIsNotAWholeNumberWarnsAndThePressDoesNothing) {
  auto* demo = Make("Demo")->AddComponent<game::MultiIndexSaving>();
  Frames(1);
  // Letters, nothing, trailing characters, a fraction and a number too large for an int.
  for (const char* text : {"abc", "", "2x", "1.5", "99999999999"}) {
    demo->indexSaveSlot = text;
    // With a threshold of 1, a kill that went through would raise the level, which the check after
    // the buttons would notice.
    Variables::playerExpereinceTillNextLevel = 1;
    for (const char* button : {"Save", "Load", "Kill Monster"}) {
      // Cleared before each press so that an earlier button's warning cannot satisfy the check for
      // this one.
      platform::Debug::ClearLines();
      GUI::PressButton(button);
      Frames(1);
      EXPECT_TRUE(Logged("is not a whole number")) << text << " " << button;
      EXPECT_FALSE(Logged(SavedVariables::kNoSavedDataWarning)) << text << " " << button;
    }
    EXPECT_EQ(Variables::playerLevel, 1) << text;
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("savedVariable"));
  // Spaces around a number and a sign are accepted.
  EXPECT_EQ(game::ParseSlot(" 7 "), 7);
  EXPECT_EQ(game::ParseSlot("+3"), 3);
  EXPECT_EQ(game::ParseSlot("-2"), -2);
}

}  // namespace
