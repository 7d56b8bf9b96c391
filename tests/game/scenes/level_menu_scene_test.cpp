/*
 * Checks a level menu that spreads a hundred missions over two world panels, and the rule that
 * completing one mission opens the next. SetUp fixes the money, loads the scene and keeps its
 * menu. The tests store progress first, then call the menu's button handlers and let simulated
 * time pass, because a panel changes after a delay and its icons take up the stored progress once
 * shown.
 */
#include "game/scenes/level_menu_scene.h"

#include <gtest/gtest.h>

#include "game/menus/level_menu.h"
#include "game/save/variables.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/level_icon.h"
#include "platform/kit/level_profile.h"
#include "platform/ui/button.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

class LevelMenuSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The variables are static and outlive a test, so they are reset here and again in TearDown.
    ResetVariables();
    Variables::playerMoney = 777;
    LevelMenuScene::Register();
    platform::SceneManager::LoadSceneNow(LevelMenuScene::kName);
    menu = platform::FindObjectOfType<LevelMenu>();
  }
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }
  // The icon of mission n, found on its world panel.
  platform::LevelIcon* Icon(int n) const {
    // With 50 missions to a world, 50 is looked up on the first panel and 51 on the second. The
    // search below includes inactive objects, since a panel may be hidden.
    GameObject* world = (n <= LevelMenuScene::kMissionsPerWorld ? menu->World1Panal : menu->World2Panal).get();
    for (auto* icon : world->GetComponentsInChildren<platform::LevelIcon>(true))
      if (icon->levelName == "Mission" + std::to_string(n)) return icon;
    return nullptr;
  }
  LevelMenu* menu = nullptr;
};

TEST_F(LevelMenuSceneTest, WorldsHoldTheHundredMissionIcons) {
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->World1Panal->GetComponentsInChildren<platform::LevelIcon>(true).size(), 50u);
  EXPECT_EQ(menu->World2Panal->GetComponentsInChildren<platform::LevelIcon>(true).size(), 50u);
  for (int n : {1, 50, 51, 100}) EXPECT_NE(Icon(n), nullptr) << n;
  Frames(1);
  EXPECT_EQ(menu->MoneyText->text, "777");
  EXPECT_FALSE(menu->backButton2->activeSelf());
}

TEST_F(LevelMenuSceneTest, AnIconOpensOnceTheMissionBeforeIsCompleted) {
  platform::LevelProfile::SetCompleted("Mission50");
  platform::LevelProfile::SetBool("Mission50", "star_1", true);
  platform::LevelProfile::SetBool("Mission50", "star_2", true);
  // An empty scene is enough to give the icon's click somewhere to go.
  platform::SceneManager::RegisterScene("Mission51", [] {});
  Frames(1);
  menu->World2buttonPressed();
  Seconds(1.6f);
  ASSERT_TRUE(menu->World2Panal->activeSelf());
  EXPECT_TRUE(menu->backButton2->activeSelf());
  EXPECT_FALSE(Icon(52)->GetComponent<platform::Button>()->interactable);
  platform::Button* open = Icon(51)->GetComponent<platform::Button>();
  EXPECT_TRUE(open->interactable);
  menu->BackButtonPressed2();
  Seconds(0.12f);
  menu->World1buttonPressed();
  Seconds(0.2f);  // the icons refresh when their panel first shows
  EXPECT_TRUE(Icon(1)->GetComponent<platform::Button>()->interactable);
  EXPECT_TRUE(Icon(50)->starMarks[1]->activeSelf());
  EXPECT_FALSE(Icon(50)->starMarks[2]->activeSelf());
  EXPECT_TRUE(Icon(50)->completedMark->activeSelf());
  menu->BackButtonPressed2();
  Seconds(0.12f);
  menu->World2buttonPressed();
  Seconds(1.6f);
  // This button was fetched on the first visit. It still works because the panels are hidden and
  // shown again, not rebuilt.
  ASSERT_TRUE(open->Click());
  Frames(1);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Mission51");
}

}  // namespace
}  // namespace game
