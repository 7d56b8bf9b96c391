/*
 * Runs an agent through simulated time while its movement spends points from a pool that a timer
 * refills. An empty pool makes a periodic watch lock the movement controller, and recovered points
 * let the watch release it again. Most of the tests share one runner, built with both components
 * on the same object, and change the pool, the lock or the enabled state partway. Spending,
 * recovery and the watch each run on their own interval, so the waits are chosen to end just past
 * a tick or well before the pool runs dry.
 */
#include "agents/motion/movement_points_controller.h"

#include <gtest/gtest.h>

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::MovementController;
using vandrel::MovementPointsController;

class MovementPointsTest : public testsupport::EngineTest {
 protected:
  // An agent running at its top speed of 2 toward a point far ahead.
  void Build() {
    agent = Make("Runner");
    agent->AddComponent<vandrel::PerformanceCache>();
    move = agent->AddComponent<MovementController>();
    move->acceleration = 1.0f;  // at top speed within a step
    points = agent->AddComponent<MovementPointsController>();
    // The start-up time passes before the first order, so the run begins with an agent that is
    // free to move.
    Seconds(0.2f);
    move->MoveTo({0, 0, 1000});
    move->Resume();
  }
  // Runs until the pool is empty and the watch has seen it (at most `limit` seconds).
  float RunUntilFrozen(float limit) {
    float t = 0.0f;
    // Both conditions are needed: the pool empties first and the lock follows when the watch next
    // looks. Time is counted in frames of 0.02 s, and a result near the limit means the agent did
    // not freeze.
    for (; t < limit && !(points->remainingMovePoints <= 0.0f && move->IsMoveLocked()); t += 0.02f) Frames(1);
    return t;
  }

  platform::GameObject* agent = nullptr;
  MovementController* move = nullptr;
  MovementPointsController* points = nullptr;
};

TEST_F(MovementPointsTest, ARunnerTiresStopsAndRecovers) {
  Build();
  // 3 points every 0.2 s at speed 2 against 5 every 2 s: 50 points last about four seconds.
  const float ran = RunUntilFrozen(10.0f);
  EXPECT_GT(ran, 4.5f);
  EXPECT_LT(ran, 7.0f);
  EXPECT_EQ(move->speed, 0.0f);
  const float z = agent->transform().position().z;
  Seconds(0.5f);
  EXPECT_NEAR(agent->transform().position().z, z, 1e-4f) << "frozen in place";

  // The first recovery tick puts points back, and the watch lets the agent go within 0.1 s.
  float waited = 0.0f;
  // The bound of 2.5 s covers one whole recovery interval of 2 s and the watch's delay after it.
  while (waited < 2.5f && move->IsMoveLocked()) {
    Frames(1);
    waited += 0.02f;
  }
  EXPECT_FALSE(move->IsMoveLocked());
  Seconds(0.5f);
  EXPECT_GT(agent->transform().position().z, z) << "running again";
  EXPECT_GE(points->remainingMovePoints, 0.0f);
  EXPECT_LE(points->remainingMovePoints, points->maxMovePoints);
}

TEST_F(MovementPointsTest, RecoveringOnlyWhenStoppedWorksForAnAgentTheEmptyPoolStopped) {
  Build();
  points->recoverOnlyWhenStopped = true;
  RunUntilFrozen(10.0f);
  ASSERT_TRUE(move->IsMoveLocked());
  // Because this flag stays true under the lock, a recovery that looked at the flag alone would
  // wait for a stop that does not come, and the pool would stay empty.
  ASSERT_TRUE(move->isMoving) << "the lock leaves the controller's moving flag as it was";
  Seconds(2.5f);
  EXPECT_TRUE(points->IsRecovering()) << "a pool-locked agent counts as stopped";
  EXPECT_GT(points->remainingMovePoints, 0.0f);
}

TEST_F(MovementPointsTest, TheWatchReleasesOnlyItsOwnLock) {
  Build();
  // After 2 s about half the pool is left, so the watch has no lock of its own when the foreign
  // one is set, and points in the pool must not release that one.
  Seconds(2.0f);
  move->MoveLock();  // somebody else's: a paused brain, say
  Seconds(1.0f);
  EXPECT_TRUE(move->IsMoveLocked());
  EXPECT_GT(points->remainingMovePoints, 0.0f);
}

TEST_F(MovementPointsTest, TimersRunOnWhileDisabledAndRecoveryStacks) {
  Build();
  Seconds(2.0f);
  points->SetEnabled(false);
  const float before = points->remainingMovePoints;
  Seconds(1.0f);
  EXPECT_LT(points->remainingMovePoints, before) << "spending goes on while the module is disabled";

  points->SetEnabled(true);
  move->Stop();
  // With the agent stopped nothing is spent, and StopRecovering clears earlier schedules. Two
  // starts then add 5 points each at 2 s: 10 + 5 + 5 = 20.
  points->remainingMovePoints = 10.0f;
  points->StopRecovering();
  points->StartRecovering();
  points->StartRecovering();
  Seconds(2.05f);
  EXPECT_FLOAT_EQ(points->remainingMovePoints, 20.0f) << "two schedules, two ticks";
  // One stop ends both schedules: the next 4 s would hold two more ticks of each, yet the pool
  // stays at 20.
  points->StopRecovering();
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(points->remainingMovePoints, 20.0f);
  EXPECT_FALSE(points->IsRecovering());

  // A refill larger than the room left is cut at the maximum.
  points->RecoverPoints(1000.0f);
  EXPECT_FLOAT_EQ(points->remainingMovePoints, points->maxMovePoints);
}

TEST_F(MovementPointsTest, WithoutMovementControllerItWarnsAndSchedulesNothing) {
  platform::GameObject* go = Make("Legless");
  go->AddComponent<vandrel::PerformanceCache>();
  auto* p = go->AddComponent<MovementPointsController>();
  // Two seconds leave time for a repeated warning or a late schedule to show itself.
  Seconds(2.0f);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(LogCount("Your agent (Legless) does not have a Movement Controller attached! Please add one."), 1);
  EXPECT_FALSE(p->IsInvoking());
}

}  // namespace
