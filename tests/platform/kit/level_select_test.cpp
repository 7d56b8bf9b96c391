/*
 * Tests level choice from three sides: loading by name or by the level order, the progress kept
 * for each level in the preference store, and the icon that joins the two. The icon reads stored
 * flags to show its marks and to decide whether its button opens, and a click that is let through
 * loads its level. Scene changes need frames to take effect, so the tests run some before reading
 * the current level.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/level_icon.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/level_select.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

class LevelSelectTest : public testsupport::EngineTest {
 protected:
  // The scenes get empty builders, so loading one changes the current level name without creating
  // any objects.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"LevelMenu", "Mission1", "Mission2", "Mission100"})
      SceneManager::RegisterScene(name, [] {});
  }
};

TEST_F(LevelSelectTest, LoadsByNameAndTheNextLevelOfItsOrder) {
  SceneManager::LoadSceneNow("Mission1");
  EXPECT_EQ(LevelSelect::CurrentLevelName(), "Mission1");
  auto op = LevelSelect::LoadNextLevelAsync();
  ASSERT_TRUE(op);
  // Gives the load up to 20 frames and leaves early once it is done. The check after the loop is
  // what fails if it never finishes.
  for (int i = 0; i < 20 && !op->isDone; ++i) Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(LevelSelect::CurrentLevelName(), "Mission2");

  LevelSelect::LoadLevel("Mission100");
  Frames(1);
  EXPECT_EQ(LevelSelect::CurrentLevelName(), "Mission100");
  // The last level, and a level outside the order, have no next one.
  EXPECT_FALSE(LevelSelect::LoadNextLevelAsync());
  EXPECT_TRUE(Logged("no level after \"Mission100\""));
  LevelSelect::LoadLevel("LevelMenu");
  Frames(1);
  EXPECT_FALSE(LevelSelect::LoadNextLevelAsync());

  // The order is handed out by reference and can be replaced whole. LevelMenu had no next level
  // before; as the first of two entries it now has one.
  LevelSelect::levelOrder() = {"LevelMenu", "Mission100"};
  EXPECT_EQ(LevelSelect::NextLevelName("LevelMenu"), "Mission100");
}

TEST_F(LevelSelectTest, ProfileKeepsFlagsAndCompletionPerLevelInTheStore) {
  LevelProfile::SetBool("Mission1", "star_1", true);
  LevelProfile::SetCompleted("Mission1");
  EXPECT_TRUE(LevelProfile::GetBool("Mission1", "star_1"));
  EXPECT_FALSE(LevelProfile::GetBool("Mission1", "star_2"));
  EXPECT_FALSE(LevelProfile::GetBool("Mission2", "star_1"));
  EXPECT_TRUE(LevelProfile::IsCompleted("Mission1"));
  EXPECT_FALSE(LevelProfile::IsCompleted("Mission2"));
  // A flag named like the completed mark stays apart from it.
  LevelProfile::SetBool("Mission2", "completed", true);
  EXPECT_FALSE(LevelProfile::IsCompleted("Mission2"));
  EXPECT_TRUE(PlayerPrefs::HasKey(LevelProfile::CompletedKey("Mission1")));
}

TEST_F(LevelSelectTest, IconShowsItsMarksOpensWhenAllowedAndLoadsItsLevel) {
  LevelProfile::SetBool("Mission2", "star_1", true);
  LevelProfile::SetBool("Mission2", "star_2", true);
  GameObject* go = Make("Icon2");
  auto* button = go->AddComponent<Button>();
  auto* icon = go->AddComponent<LevelIcon>();
  icon->levelName = "Mission2";
  icon->requiredLevel = "Mission1";
  // There are three marks but only two stored stars, so after the first frame the third has to be
  // hidden.
  for (auto& mark : icon->starMarks) mark = Make("Star");
  icon->completedMark = Make("Done");
  Frames(1);
  EXPECT_TRUE(icon->starMarks[0]->activeSelf());
  EXPECT_TRUE(icon->starMarks[1]->activeSelf());
  EXPECT_FALSE(icon->starMarks[2]->activeSelf());
  EXPECT_FALSE(icon->completedMark->activeSelf());
  EXPECT_FALSE(button->Click());  // Mission1 not completed yet

  LevelProfile::SetCompleted("Mission1");
  // Makes the icon read the store again after Mission1 was completed, which lets the same button
  // go from refusing a click to accepting it.
  icon->Refresh();
  EXPECT_TRUE(button->Click());
  Frames(1);
  EXPECT_EQ(LevelSelect::CurrentLevelName(), "Mission2");
}

TEST_F(LevelSelectTest, IconWithoutAButtonWarnsInsteadOfFailing) {
  // Only the icon is added, with no Button beside it; the frame must still run through and leave a
  // warning.
  Make("Bare")->AddComponent<LevelIcon>()->levelName = "Mission1";
  Frames(1);
  EXPECT_TRUE(Logged("has no button"));
}

}  // namespace
