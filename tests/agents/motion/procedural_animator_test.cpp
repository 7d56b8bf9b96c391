/*
 * Checks how an agent's spine is bent toward a target, frame by frame. A target's position in the
 * agent's own frame gives the goals diffX and diffY, and the current offsets curX and curY move
 * toward those goals in small steps and are written to the spine bone. Without a target the goals
 * stay as they were, or a repeating random look sets them. Each agent is built with a spine and a
 * module cache unless a test leaves one out to see the module switch itself off.
 */
#include "agents/motion/procedural_animator.h"

#include "agents/core/performance_cache.h"
#include "platform/physics/box_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::ProceduralAnimator;

class ProceduralAnimatorTest : public testsupport::EngineTest {
 protected:
  // An agent at the origin with a module cache and a spine bone; random looks off unless asked.
  ProceduralAnimator* MakeAgent(bool withSpine = true, bool withCache = true, float yaw = 0.0f) {
    agent = Make("Agent");
    agent->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    if (withCache) agent->AddComponent<vandrel::PerformanceCache>();
    spine = Make("Spine");
    spine->transform().SetParent(&agent->transform(), false);
    auto* pa = agent->AddComponent<ProceduralAnimator>();
    // Random looks would overwrite goals that a test sets by hand, so they stay off here.
    pa->autoPlayRandom = false;
    if (withSpine) pa->bones.spine = &spine->transform();
    return pa;
  }

  GameObject* agent = nullptr;
  GameObject* spine = nullptr;
};

struct GoalCase {
  const char* name;
  float yaw;           // agent facing, degrees about y
  Vector3 target;      // world position of the target
  float wantX, wantY;  // goals
};

TEST_F(ProceduralAnimatorTest, GoalsFollowTheTargetInTheAgentsFrameWithinLimits) {
  // Goals are twice the offset in units: 10 up gives 20, and 5 to the right gives 10. The limits
  // are 30 up or down and 15 sideways, so 20 up would give 40 and is cut to 30, and 30 to the left
  // would give -60 and is cut to -15.
  const GoalCase cases[] = {
      {"10 above", 0, {0, 10, 5}, 0, 20},
      {"20 above hits the limit", 0, {0, 20, 5}, 0, 30},
      {"far below hits the limit", 0, {0, -40, 5}, 0, -30},
      {"5 to the right", 0, {5, 0, 5}, 10, 0},
      {"far left hits the limit", 0, {-30, 0, 5}, -15, 0},
      // Facing +x, the agent's right is world -z: the goal turns with the agent.
      {"turned agent, target on its right", 90, {0, 0, -5}, 10, 0},
      {"turned agent, target straight ahead", 90, {5, 0, 0}, 0, 0},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine::Get().Reset();
    ProceduralAnimator* pa = MakeAgent(true, true, c.yaw);
    GameObject* target = Make("Target", c.target);
    pa->SetNewTarget(&target->transform());
    Frames(2);
    EXPECT_NEAR(pa->diffX, c.wantX, 1e-3f);
    EXPECT_NEAR(pa->diffY, c.wantY, 1e-3f);
  }
}

TEST_F(ProceduralAnimatorTest, AimsAtTheCentreOfTheTargetsCollider) {
  ProceduralAnimator* pa = MakeAgent();
  GameObject* target = Make("Target", {0, 0, 10});
  // The target's own position is level with the agent and would give 0; the collider's centre is 3
  // higher and gives 2 x 3 = 6.
  target->AddComponent<platform::BoxCollider>()->center = {0, 3, 0};
  pa->SetNewTarget(&target->transform());
  Frames(2);
  EXPECT_NEAR(pa->diffY, 6.0f, 1e-3f);
}

TEST_F(ProceduralAnimatorTest, OffsetsRampByOneStepPerFrameAndBendTheSpine) {
  ProceduralAnimator* pa = MakeAgent();
  Frames(1);
  // With no target and no random looks nothing else writes the goals, so these values hold for the
  // whole ramp.
  pa->diffY = 0.25f;
  pa->diffX = -0.15f;
  // Sideways bending is off, so curX must stay 0 although diffX asks for -0.15.
  pa->allowBendLeftRight = false;
  // Each frame adds 0.1 until the goal is nearer than one step: from 0.2 the offset goes to 0.25,
  // not 0.3, and rests there.
  const float expectY[] = {0.1f, 0.2f, 0.25f, 0.25f};
  for (float want : expectY) {
    Frames(1);
    EXPECT_FLOAT_EQ(pa->curY, want);
    EXPECT_FLOAT_EQ(pa->curX, 0.0f);
  }
  // With no animator re-posing it, the spine carries the sum of the offsets written so far.
  EXPECT_NEAR(spine->transform().localEulerAngles().z, 0.8f, 1e-3f);
}

TEST_F(ProceduralAnimatorTest, ReleasedOrDestroyedTargetKeepsTheLastBend) {
  ProceduralAnimator* pa = MakeAgent();
  GameObject* target = Make("Target", {0, 10, 5});
  pa->SetNewTarget(&target->transform());
  // At 0.1 a frame the offset reaches at most 0.5 here, far from the goal of 20, so there is ramp
  // left to observe after the target is gone.
  Frames(5);
  const float bend = pa->curY;
  ASSERT_GT(bend, 0.0f);
  platform::Object::DestroyImmediate(target);
  Frames(3);
  EXPECT_FALSE(pa->IsAiming());
  EXPECT_FLOAT_EQ(pa->diffY, 20.0f);
  EXPECT_GT(pa->curY, bend);  // still ramping toward the kept goal

  GameObject* other = Make("Other", {0, -10, 5});
  pa->SetNewTarget(&other->transform());
  Frames(1);
  // One frame with the target is enough to set the goal of -20, and releasing the target keeps it
  // just as destroying it does.
  pa->ReleaseTarget();
  Frames(1);
  EXPECT_FALSE(pa->IsAiming());
  EXPECT_FLOAT_EQ(pa->diffY, -20.0f);
}

TEST_F(ProceduralAnimatorTest, RandomLooksStopOnceATargetIsSet) {
  ProceduralAnimator* pa = MakeAgent();
  pa->autoPlayRandom = true;
  Frames(1);
  ASSERT_TRUE(pa->IsInvoking("GetRandomLook"));
  Seconds(1.3f);
  EXPECT_LE(std::abs(pa->diffY), pa->yLim);
  EXPECT_LE(std::abs(pa->diffX), pa->xLim);
  EXPECT_TRUE(pa->diffY != 0.0f || pa->diffX != 0.0f);

  GameObject* target = Make("Target", {0, 0, 5});
  pa->SetNewTarget(&target->transform());
  // The schedule is checked 1.3 s after the target is set, the same time the random looks were
  // given above, not in the frame of the change.
  Seconds(1.3f);
  EXPECT_FALSE(pa->IsInvoking("GetRandomLook"));
}

TEST_F(ProceduralAnimatorTest, MissingSpineOrCacheWarnsOnceAndSwitchesOff) {
  for (bool spineMissing : {true, false}) {
    SCOPED_TRACE(spineMissing ? "no spine" : "no cache");
    // The reset also starts the log count again, so each pass expects exactly one warning of its
    // own.
    platform::Engine::Get().Reset();
    // Each pass leaves out just one of the two parts, so either one missing must be enough to
    // switch the module off.
    ProceduralAnimator* pa = MakeAgent(!spineMissing, spineMissing);
    Frames(10);
    EXPECT_EQ(LogCount("{WARNING}{Procedural Animator}"), 1) << AllLogs();
    EXPECT_FALSE(pa->enabled());
    // The module cache switches it on again with the agent: still off, and no second warning.
    pa->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(LogCount("{WARNING}{Procedural Animator}"), 1) << AllLogs();
    EXPECT_FALSE(pa->enabled());
  }
}

}  // namespace
