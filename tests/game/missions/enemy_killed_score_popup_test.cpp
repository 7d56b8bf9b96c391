#include "game/missions/enemy_killed_score_popup.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

class ScorePopupTest : public testsupport::EngineTest {
 protected:
  // The component on a holder that stays active, the panel beside it (the pop-up shown by a kill).
  void SetUp() override {
    EngineTest::SetUp();
    panel = Make("Kill PopUp");
    panel->SetActive(false);
    popup = Make("PopUp Mover", {0, 10, 0})->AddComponent<EnemyKilled_ScorePopup>();
    popup->popUPpanal = panel;
  }
  GameObject* panel = nullptr;
  EnemyKilled_ScorePopup* popup = nullptr;
};

TEST_F(ScorePopupTest, RisesAndIsPutBackAndHiddenAfterItsTime) {
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());  // shown when it first ran
  Seconds(1.0f);
  EXPECT_NEAR(popup->transform().position().y, 10 + 90 * 1.02f, 0.5f);
  Seconds(3.9f);  // 4.92 s
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.14f);  // 5.06 s
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(popup->transform().position().y, 10.0f, 2 * 90 * 0.02f);  // back, plus a frame or two since
}

TEST_F(ScorePopupTest, EachShowingGetsOnePutBackFiveSecondsLater) {
  Seconds(5.5f);
  ASSERT_FALSE(panel->activeSelf());
  panel->SetActive(true);  // the next kill
  Seconds(1.0f);           // routines started every frame of the first showing would hide it now
  EXPECT_TRUE(panel->activeSelf());
  Seconds(3.9f);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ScorePopupTest, OnThePanelItselfEachShowingRisesAgain) {
  GameObject* self = Make("Head Shot PopUp", {0, 0, 0});
  auto* own = self->AddComponent<EnemyKilled_ScorePopup>();
  own->popUPpanal = self;
  Seconds(5.1f);
  ASSERT_FALSE(self->activeSelf());
  self->SetActive(true);
  Seconds(2.0f);
  EXPECT_TRUE(self->activeSelf());
  EXPECT_GT(own->transform().position().y, 150.0f);
  Seconds(3.1f);
  EXPECT_FALSE(self->activeSelf());
  EXPECT_NEAR(own->transform().position().y, 0.0f, 2.0f);
}

}  // namespace
}  // namespace game
