/*
 * Checks which level menu panels are visible as its delayed button routines finish. Each button
 * starts a timed change, so the tests look shortly before and shortly after the expected moment.
 * Visibility is read as one five-digit string, which compares all the panels at once and also
 * catches a panel that changed when it should not.
 */
#include "game/menus/level_menu.h"

#include <gtest/gtest.h>

#include "game/save/variables.h"
#include "platform/core/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

class LevelMenuTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetVariables();
    Variables::playerMoney = 12345;
    menu = Make("Level Menu")->AddComponent<LevelMenu>();
    menu->MoneyText = Make("Money")->AddComponent<platform::Text>();
    map = Make("Map");
    world1 = Make("World 1");
    world2 = Make("World 2");
    back1 = Make("Back 1");
    back2 = Make("Back 2");
    world1->SetActive(false);
    world2->SetActive(false);
    menu->MapPanal = map;
    menu->World1Panal = world1;
    menu->World2Panal = world2;
    menu->backButton1 = back1;
    menu->backButton2 = back2;
    // The text and panels are assigned before this frame, in which the menu fills in the money and
    // hides the second back button.
    Frames(1);
  }
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }
  // Map, world 1, world 2, back 1, back 2.
  std::string Shown() const {
    std::string s;
    for (GameObject* go : {map, world1, world2, back1, back2}) s += go->activeSelf() ? '1' : '0';
    return s;
  }

  LevelMenu* menu = nullptr;
  GameObject *map = nullptr, *world1 = nullptr, *world2 = nullptr, *back1 = nullptr, *back2 = nullptr;
};

TEST_F(LevelMenuTest, ShowsTheMoneyOnceAndHidesTheWorldBackButton) {
  EXPECT_EQ(menu->MoneyText->text, "12345");
  EXPECT_EQ(Shown(), "10010");
  // The text is written once at the start, so a later change of the money must not reach it.
  Variables::playerMoney = 1;
  Seconds(1.0f);
  EXPECT_EQ(menu->MoneyText->text, "12345");
}

TEST_F(LevelMenuTest, WorldButtonsWaitTheirOwnTimes) {
  menu->World1buttonPressed();
  // World 1 opens between 0.06 s and 0.12 s after its press, world 2 further down between 1.4 s
  // and 1.52 s.
  Seconds(0.06f);
  EXPECT_EQ(Shown(), "10010");
  Seconds(0.06f);
  EXPECT_EQ(Shown(), "01001");
  menu->BackButtonPressed2();
  Seconds(0.12f);
  EXPECT_EQ(Shown(), "10010");
  menu->World2buttonPressed();
  Seconds(1.4f);
  EXPECT_EQ(Shown(), "10010");
  Seconds(0.12f);
  EXPECT_EQ(Shown(), "00101");
}

TEST_F(LevelMenuTest, OverlappingPressesLetTheLastToFinishDecide) {
  // A later press does not cancel a routine already waiting. World 2 is due about 1.5 s after its
  // press, so it still opens after the back button has returned to the map.
  menu->World2buttonPressed();
  Seconds(0.5f);
  menu->BackButtonPressed2();
  Seconds(0.12f);  // 0.62 s: the back button's routine ended
  EXPECT_EQ(Shown(), "10010");
  Seconds(0.9f);  // 1.52 s: the second world's routine ended after it
  EXPECT_EQ(Shown(), "00101");
}

TEST_F(LevelMenuTest, MapBackButtonLoadsTheMainMenu) {
  platform::SceneManager::RegisterScene("MainMenu", [] {});
  menu->BackButtonPressed1();
  Seconds(0.12f);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(LevelMenuTest, CloseWorldsRoutineHidesBothPanels) {
  world1->SetActive(true);
  world2->SetActive(true);
  // Starts the routine directly, without a button, and looks just after half a second.
  menu->StartCoroutine(menu->WaittocloseWorldsPanal());
  Seconds(0.52f);
  EXPECT_FALSE(world1->activeSelf());
  EXPECT_FALSE(world2->activeSelf());
}

}  // namespace
}  // namespace game
