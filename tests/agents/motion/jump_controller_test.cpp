/*
 * Runs a JumpController on a capsule agent standing on a physics floor and checks its jump from
 * take-off to landing. Build assembles the agent while it is inactive; each test then places its
 * jump points, adjusts fields and activates the agent, and that activation starts the controller.
 * From there the tests advance frames and read the results from the agent's transform, the
 * movement controller's turn flag and the index of the last effect played. The remaining cases
 * cover the choice of a jump point and the warnings when points or senses are absent.
 */
#include "agents/motion/jump_controller.h"

#include <gtest/gtest.h>

#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using vandrel::JumpController;

class JumpControllerTest : public testsupport::EngineTest {
 protected:
  // An agent on a floor with a rigidbody, senses (for the in-air flag), movement and effects.
  void Build(platform::Vector3 feet = {0, 0, 0}) {
    testsupport::MakeFloor(40.0f);
    auto a = testsupport::MakeCapsuleAgent("Jumper", feet, 0.5f, 2.0f, true);
    agent = a.object;
    body = a.body;
    // Kept inactive while components are added and fields are set, so the controller starts with
    // its final settings. A test must call SetActive(true) itself, after placing its jump points.
    agent->SetActive(false);
    agent->AddComponent<vandrel::PerformanceCache>();
    aware = agent->AddComponent<vandrel::Awareness>();
    aware->updateTime = 0.1f;
    move = agent->AddComponent<vandrel::MovementController>();
    effects = agent->AddComponent<vandrel::EffectsBuilder>();
    effects->AddBlankEffect();
    effects->effects[0].name = "Leap";
    effects->AddBlankEffect();
    effects->effects[1].name = "Land";
    jump = agent->AddComponent<JumpController>();
    jump->onJump = "Leap";
    jump->onJumpLand = "Land";
    jump->upForce = 10.0f * body->mass / 0.02f;  // a 10 units/s kick over one physics step
    jump->forwardForce = 2.0f * body->mass / 0.02f;
  }
  platform::GameObject* JumpPoint(platform::Vector3 at, float yaw) {
    platform::GameObject* p = Make("JumpPoint", at);
    p->tag = "JumpPoint";
    p->transform().SetEulerAngles({0, yaw, 0});
    return p;
  }

  platform::GameObject* agent = nullptr;
  platform::Rigidbody* body = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::MovementController* move = nullptr;
  vandrel::EffectsBuilder* effects = nullptr;
  JumpController* jump = nullptr;
};

TEST_F(JumpControllerTest, AnAgentAtAJumpPointLeapsFacingItsWayAndLands) {
  Build();
  JumpPoint({1, 0, 0}, 90.0f);
  agent->SetActive(true);
  float highest = 0.0f;
  bool leapt = false;
  for (int i = 0; i < 100 && !leapt; ++i) {  // the delayed start, a test, then the delayed forces
    Frames(1);
    leapt = agent->transform().position().y > 0.1f;
  }
  ASSERT_TRUE(leapt);
  EXPECT_TRUE(jump->isJumping);
  EXPECT_FALSE(move->canRot) << "no turning in flight";
  EXPECT_EQ(effects->lastEffectIndex, 0);
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.5f) << "it took the jump point's rotation";
  for (int i = 0; i < 300 && jump->isJumping; ++i) {
    Frames(1);
    highest = std::max(highest, agent->transform().position().y);
  }
  // Without drag, a 10 units/s launch under a gravity of 9.81 would peak about 5.1 units up, so 3
  // leaves room for step size and losses.
  EXPECT_GT(highest, 3.0f);
  EXPECT_FALSE(jump->isJumping) << "landed";
  EXPECT_TRUE(move->canRot);
  EXPECT_EQ(effects->lastEffectIndex, 1);
  EXPECT_GT(agent->transform().position().x, 0.5f) << "pushed along its own forward, toward +x";
}

TEST_F(JumpControllerTest, ATestBeforeTheDelayedForcesDoesNotEndTheJump) {
  Build();
  JumpPoint({1, 0, 0}, 0.0f);
  jump->jumpDelayTime = 0.5f;  // longer than the test period
  agent->SetActive(true);
  for (int i = 0; i < 80 && !jump->isJumping; ++i) Frames(1);
  ASSERT_TRUE(jump->isJumping);
  // The 0.4 s wait is shorter than the 0.5 s delay, so the agent is still on the floor with
  // isJumping set. A test that took "on the ground" for "landed" would end the jump here.
  Seconds(0.4f);  // a test runs before the forces
  EXPECT_TRUE(jump->isJumping);
  EXPECT_EQ(effects->lastEffectIndex, 0) << "no landing effect yet";
}

TEST_F(JumpControllerTest, NearestLiveJumpPointWithinReachIsChosen) {
  Build();
  // The points lie 1.9, 1.5 and 2.1 units away. The nearest is behind the agent, so facing must
  // not influence the choice, and the one at 2.1 must stay out of reach even when it is the last
  // point alive.
  platform::GameObject* far = JumpPoint({0, 0, 1.9f}, 0.0f);
  platform::GameObject* nearer = JumpPoint({0, 0, -1.5f}, 0.0f);
  platform::GameObject* beyond = JumpPoint({2.1f, 0, 0}, 0.0f);
  agent->SetActive(true);
  Seconds(1.1f);
  std::vector<platform::Ref<platform::GameObject>> points{far, nearer, beyond};
  EXPECT_EQ(jump->GetNearestJumpPoint(points).get(), &nearer->transform());
  platform::Object::DestroyImmediate(nearer);
  EXPECT_EQ(jump->GetNearestJumpPoint(points).get(), &far->transform()) << "a destroyed point is skipped";
  platform::Object::DestroyImmediate(far);
  EXPECT_FALSE(jump->GetNearestJumpPoint(points));
}

TEST_F(JumpControllerTest, NoJumpPointsOrNoSensesWarnAtTheDelayedStart) {
  Build();
  agent->SetActive(true);
  Seconds(1.5f);
  EXPECT_FALSE(jump->enabled());
  EXPECT_EQ(LogCount("No jump points set up in your scene, but your AI has a Jump Controller. Please add jump "
                     "points that are tagged 'JumpPoint'"),
            1);

  // This agent has the cache but no Awareness, which leads to a different warning. The controller
  // must also leave no repeating test scheduled behind it.
  platform::GameObject* bare = Make("Bare");
  bare->AddComponent<vandrel::PerformanceCache>();
  auto* j = bare->AddComponent<JumpController>();
  Seconds(1.5f);
  EXPECT_FALSE(j->enabled());
  EXPECT_EQ(LogCount("Your agent (Bare) does not have a Awareness component attached! Please add one."), 1);
  EXPECT_FALSE(j->IsInvoking("TestForJump"));
}

}  // namespace
