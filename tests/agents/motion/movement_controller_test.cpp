/*
 * Checks MovementController by stepping the engine one fixed step at a time and comparing speed,
 * position, facing and flags with values worked out by hand. Build creates the agent, Ready waits
 * until the delayed start has released the move lock, and Cruise skips the speed ramp for tests
 * that are about something else. Many expectations depend on the order inside one step: the speed
 * ramp, then the arrival check, then turning and moving, and last the animator. Two helper
 * components stand on the receiving side, one counting script events and the other answering path
 * queries for the Custom method. Tests that loop over several cases reset the engine and build the
 * agent again for each case.
 */
#include "agents/motion/movement_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_events.h"
#include "agents/sense/awareness.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::AnimatorControllerParameterType;
using platform::Vector3;
using vandrel::MovementController;
using Method = MovementController::PathfindingMethod;
namespace Vec3 = platform::Vec3;
namespace Quat = platform::Quat;

// Length of one fixed step in seconds. Expected distances are speed times this value, for example
// 2 x 0.02 = 0.04 units per step at the default top speed.
constexpr float kDt = 0.02f;

// Counts the custom script events the controller sends to its own object.
class EventCounter : public platform::Behaviour {
 public:
  int moves = 0, accelerations = 0, decelerations = 0, pathQueries = 0, invalidPaths = 0;
  void BindCalls(platform::CallTable& table) override {
    platform::Behaviour::BindCalls(table);
    // Events are sent by name, so each string here must match the one UseEvents puts in the
    // controller's settings. A mismatch would leave the counter at 0.
    table.Bind("OnMove", &EventCounter::OnMove);
    table.Bind("OnAccel", &EventCounter::OnAccel);
    table.Bind("OnDecel", &EventCounter::OnDecel);
    table.Bind("OnCalc", &EventCounter::OnCalc);
    table.Bind("OnInvalid", &EventCounter::OnInvalid);
  }
  void OnMove() { ++moves; }
  void OnAccel() { ++accelerations; }
  void OnDecel() { ++decelerations; }
  void OnCalc() { ++pathQueries; }
  void OnInvalid() { ++invalidPaths; }
};

// A hook that allows only points with x up to `maxX`.
class NearOnlyEvents : public vandrel::MovementEvents {
 public:
  float maxX = 5.0f;
  // Counts the queries, which lets a test tell a refusal by the hook from a goal that was dropped
  // without asking it.
  int asked = 0;
  bool DoesPathExist(Vector3 point) override {
    ++asked;
    return point.x <= maxX;
  }
};

struct AgentParts {
  // On by default because the controller switches itself off when it finds no cache; only the
  // tests about that case clear it.
  bool cache = true;
  bool animator = false;
  bool awareness = false;  // added switched off, so tests set its in-air flag by hand
};

class MovementControllerTest : public testsupport::EngineTest {
 protected:
  void Build(Vector3 position = {0, 0, 0}, AgentParts parts = {}) {
    agent = Make("Agent", position);
    // The controller comes first on purpose: it must find a cache added after it.
    mc = agent->AddComponent<MovementController>();
    if (parts.cache) cache = agent->AddComponent<vandrel::PerformanceCache>();
    if (parts.animator) {
      animator = agent->AddComponent<platform::Animator>();
      animator->AddParameter("Speed", AnimatorControllerParameterType::Float);
      animator->AddParameter("Backward", AnimatorControllerParameterType::Bool);
      animator->AddParameter("Strafe", AnimatorControllerParameterType::Int);
    }
    if (parts.awareness) {
      awareness = agent->AddComponent<vandrel::Awareness>();
      awareness->SetEnabled(false);
    }
    events = agent->AddComponent<EventCounter>();
  }

  // Runs frames until the delayed start has released the lock.
  void Ready() {
    // Waits at most 20 steps, or 0.4 s, so a lock that is not released fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 20 && mc->IsMoveLocked(); ++i) Frames(1);
    ASSERT_FALSE(mc->IsMoveLocked());
  }

  void UseEvents() {
    auto& e = mc->customScriptEvents;
    e.functionOnMove = "OnMove";
    e.functionOnAccelerate = "OnAccel";
    e.functionOnDecelerate = "OnDecel";
    e.functionOnCalculatePath = "OnCalc";
    e.functionOnPathNotValid = "OnInvalid";
  }

  // Puts the agent at full speed on its way to `point`.
  void Cruise(Vector3 point) {
    mc->MoveTo(point);
    // Resume sets the target speed at once. With MoveTo alone the target could still be 0 when the
    // next ramp runs, and the speed written below would be braked.
    mc->Resume();
    mc->speed = mc->topSpeed;
  }

  Vector3 Position() const { return agent->transform().position(); }
  Vector3 Forward() const { return agent->transform().forward(); }

  platform::GameObject* agent = nullptr;
  MovementController* mc = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  platform::Animator* animator = nullptr;
  vandrel::Awareness* awareness = nullptr;
  EventCounter* events = nullptr;
};

// ---- start-up and the order of one physics step ----

TEST_F(MovementControllerTest, StaysLockedUntilTheDelayedStart) {
  Build();
  mc->MoveTo({0, 0, 10});
  mc->Resume();
  // Three steps are 0.06 s, less than the start delay. The goal given during the lock is kept and
  // takes effect once the lock is released.
  Frames(3);
  EXPECT_TRUE(mc->IsMoveLocked());
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_EQ(Position(), Vec3::zero);
  Ready();
  Frames(2);
  EXPECT_GT(mc->speed, 0.0f);
  EXPECT_GT(Position().z, 0.0f);
}

TEST_F(MovementControllerTest, OneStepRampsThenJudgesArrivalThenMovesThenAnimates) {
  Build({0, 0, 0}, {.animator = true});
  // Acceleration is added once per step and is not scaled by time, so 0.5 gives a speed of 0.5
  // after a single ramp.
  mc->acceleration = 0.5f;
  Ready();
  Frames(1);
  // Standing on the zero destination: arrived, nothing to aim for.
  ASSERT_TRUE(mc->hasArrived);
  ASSERT_EQ(mc->targetSpeed, 0.0f);

  mc->MoveTo({0, 0, 10});
  Frames(1);
  // The ramp ran before arrival raised the target speed, so this step neither sped up nor moved.
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_EQ(mc->targetSpeed, 2.0f);
  EXPECT_FALSE(mc->hasArrived);
  EXPECT_EQ(Position(), Vec3::zero);

  const Vector3 before = Position();
  Frames(1);
  // Ramp first, then the move at the new speed; the distance is the one measured before moving.
  EXPECT_EQ(mc->speed, 0.5f);
  EXPECT_FLOAT_EQ(Position().z, 0.5f * kDt);
  // The stored distance is still 10 although the agent now stands at z = 0.01, which shows that it
  // was measured before the move.
  EXPECT_FLOAT_EQ(mc->distToDest, Vec3::Distance(before, {0, 0, 10}));
  EXPECT_TRUE(mc->isMoving);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(MovementControllerTest, ArrivalIsJudgedOnTheDistanceBeforeTheMove) {
  Build();
  mc->stopDistance = 1.0f;
  Ready();
  // The first step measures 1.03 and then moves 0.04, leaving 0.99. The second step measures 0.99,
  // which is within the radius of 1, and reports arrival.
  Cruise({0, 0, 1.03f});
  // 0.04 per step at speed 2: the step that carries the agent inside the radius does not see it.
  Frames(1);
  EXPECT_LT(Vec3::Distance(Position(), {0, 0, 1.03f}), 1.0f);
  EXPECT_FALSE(mc->hasArrived);
  Frames(1);
  EXPECT_TRUE(mc->hasArrived);
}

TEST_F(MovementControllerTest, TheMoveFollowsTheTurnOfTheSameStep) {
  Build();
  Ready();
  Cruise({10, 0, 0});  // to the agent's right
  Frames(1);
  ASSERT_GT(Forward().x, 0.0f);
  // The step turned first, then moved along the new forward axis.
  EXPECT_LT(Vec3::Angle(Position(), Forward()), 0.01f);
  EXPECT_FLOAT_EQ(Vec3::Magnitude(Position()), 2.0f * kDt);
}

// ---- speed ramp ----

struct RampCase {
  float amount;    // acceleration (up) or brake deceleration (down) per step
  float from, to;  // speeds
  int steps;       // steps until the speed equals `to`
  int fullSteps;   // steps that applied the whole amount (each sends its event)
};

// Runs the climb once per RampCase. A step that snaps to the target sends no acceleration event,
// which is why fullSteps can be smaller than steps: with 0.3 the speed goes 0.3, 0.6, 0.9, then
// snaps to 1, giving four steps and three events.
class RampUpTest : public MovementControllerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampUpTest, AddsPerStepAndSnapsOnlyWhenTheNextAddWouldPassTheTarget) {
  const RampCase c = GetParam();
  Build();
  UseEvents();
  mc->acceleration = c.amount;
  // The target speed comes from topSpeed, so this makes the case's end value the speed the ramp
  // aims for.
  mc->topSpeed = c.to;
  Ready();
  mc->MoveTo({0, 0, 100});
  // Raises the target before the first step. Without it that step would ramp toward 0 and the
  // count would be one too high.
  mc->Resume();
  int steps = 0;
  while (mc->speed < c.to && steps < 1000) {
    Frames(1);
    ++steps;
    ASSERT_LE(mc->speed, c.to);
  }
  EXPECT_EQ(mc->speed, c.to);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(events->accelerations, c.fullSteps);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RampUpTest,
                         ::testing::Values(RampCase{0.25f, 0, 2, 8, 8},  // the last add lands exactly on 2
                                           RampCase{0.3f, 0, 1, 4, 3},   // 0.9 + 0.3 passes 1: snapped
                                           RampCase{1.0f, 0, 2, 2, 2}));

// The mirror case for braking, with the same rule that a snap sends no event. With 0.75 the speed
// goes 2, 1.25, 0.5 and then snaps to 0: three steps, two events.
class RampDownTest : public MovementControllerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampDownTest, RemovesPerStepAndSnapsOnlyWhenTheNextCutWouldPassTheTarget) {
  const RampCase c = GetParam();
  Build();
  UseEvents();
  mc->brakeDeceleration = c.amount;
  Ready();
  // Inside the stop radius, so every arrival check keeps the target at 0.
  mc->MoveTo({0, 0, 0.5f});
  mc->speed = c.from;
  // Speed and target are written by hand to start the braking from a known state, without first
  // driving the agent up to speed.
  mc->targetSpeed = c.to;
  int steps = 0;
  while (mc->speed > c.to && steps < 1000) {
    Frames(1);
    ++steps;
  }
  EXPECT_EQ(mc->speed, c.to);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(events->decelerations, c.fullSteps);
  Frames(1);
  EXPECT_FALSE(mc->isMoving);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RampDownTest,
                         ::testing::Values(RampCase{0.5f, 2, 0, 4, 4},     // the defaults: the last cut lands on 0
                                           RampCase{0.75f, 2, 0, 3, 2}));  // 0.5 - 0.75 passes 0: snapped

TEST_F(MovementControllerTest, DefaultRampClimbsByAHundredthWithoutOvershooting) {
  Build();
  Ready();
  mc->MoveTo({0, 0, 100});
  mc->Resume();
  Frames(1);
  EXPECT_FLOAT_EQ(mc->speed, 0.01f);
  // 151 steps of 0.01 make 1.51; the tolerance covers the rounding that builds up over so many
  // additions. The next 60 steps would reach 2.11 without the limit, so the exact 2 below proves
  // the snap.
  Frames(150);
  EXPECT_NEAR(mc->speed, 1.51f, 1e-3f);
  Frames(60);
  EXPECT_EQ(mc->speed, 2.0f);
}

TEST_F(MovementControllerTest, TopSpeedCapsTheTargetSpeed) {
  Build();
  mc->acceleration = 1.0f;
  Ready();
  Cruise({0, 0, 100});
  // The cap has to be applied before the ramp in the same step. Ramping toward 50 first would have
  // raised the speed from 2 to 3 instead of cutting it to 1.5.
  mc->targetSpeed = 50.0f;
  mc->topSpeed = 1.0f;
  Frames(1);
  EXPECT_EQ(mc->targetSpeed, 1.0f);
  EXPECT_EQ(mc->speed, 1.5f);  // braked toward the cap
  Frames(1);
  EXPECT_EQ(mc->speed, 1.0f);
}

TEST_F(MovementControllerTest, BrakeFarFromTheGoalLastsOneStep) {
  Build();
  Ready();
  Cruise({0, 0, 100});
  // The ramp brakes once, from 2 to 1.5. The arrival check later in that step finds the goal still
  // far away and restores the target to 2, so the following step adds 0.01 again.
  mc->Brake();
  Frames(1);
  EXPECT_EQ(mc->speed, 1.5f);
  EXPECT_EQ(mc->targetSpeed, 2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(mc->speed, 1.51f);
}

TEST_F(MovementControllerTest, StopIsImmediateAndIdleKeepsALeftOverSpeed) {
  Build();
  Ready();
  Cruise({0, 0, 100});
  // Writes the flag directly instead of calling Stop, because Stop would also clear the speed this
  // test wants left over.
  mc->canMove = false;
  Frames(5);
  // Not ramped while idle: the agent coasts at the speed it had.
  EXPECT_EQ(mc->speed, 2.0f);
  EXPECT_TRUE(mc->isMoving);
  mc->Stop();
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_FALSE(mc->isMoving);
  const Vector3 stoppedAt = Position();
  Frames(5);
  EXPECT_EQ(Position(), stoppedAt);
}

TEST_F(MovementControllerTest, AirborneAgentsLoseTheirTargetSpeedAndDoNotTurn) {
  Build({0, 0, 0}, {.awareness = true});
  mc->cutSpeedInAir = true;
  Ready();
  Cruise({10, 0, 0});  // to the agent's right
  // The Awareness component is disabled, so the flag keeps the value set here. One step in the air
  // brakes from 2 to 1.5 toward a target of 0, and the default doNotRotateInAir holds the facing.
  awareness->isInAir = true;
  const Vector3 facing = Forward();
  Frames(1);
  EXPECT_EQ(mc->speed, 1.5f);
  EXPECT_EQ(Forward(), facing);
  awareness->isInAir = false;
  Frames(1);
  EXPECT_NE(Forward(), facing);
}

// ---- goals ----

TEST_F(MovementControllerTest, StraightLineMoveArrivesWithinTheStopDistance) {
  Build({1, 0, 1});
  mc->acceleration = 0.1f;
  Ready();
  const Vector3 goal{1, 0, 15};
  mc->MoveTo(goal);
  for (int i = 0; i < 2000 && !mc->hasArrived; ++i) Frames(1);
  ASSERT_TRUE(mc->hasArrived);
  // The margin of 0.05 is a little more than the 0.04 units covered in one step at top speed.
  EXPECT_LE(Vec3::Distance(Position(), goal), mc->stopDistance + 0.05f);
  EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(mc->targetSpeed, 0.0f);
  // Braking from 2 at 0.5 per step takes four steps, so ten are enough to come to rest.
  Frames(10);
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_FALSE(mc->isMoving);
  EXPECT_TRUE(mc->ArrivedAtDestination());
}

TEST_F(MovementControllerTest, ZeroGoalStandsForAPointBesideTheOrigin) {
  Build({5, 0, 5});
  Ready();
  // A goal of exactly zero is what an agent without any goal holds, as the resume tests below
  // show. Moving the point slightly aside lets the origin be used as a real destination.
  mc->MoveTo(Vec3::zero);
  EXPECT_EQ(mc->finalNavDest, Vector3(0.1f, 0, 0.1f));
  EXPECT_EQ(mc->destination, Vector3(0.1f, 0, 0.1f));
  EXPECT_TRUE(mc->canMove);
}

TEST_F(MovementControllerTest, RepeatedGoalIsIgnoredUntilResumeOrANewPoint) {
  Build();
  UseEvents();
  mc->acceleration = 1.0f;
  Ready();
  mc->MoveTo({0, 0, 20});
  Frames(3);
  mc->Stop();
  // The same point again is dropped before any path query, so the count stays at 1 and the agent
  // stays stopped. Calling code that wants to continue to the same goal has to call Resume.
  mc->MoveTo({0, 0, 20});
  EXPECT_EQ(events->pathQueries, 1);
  EXPECT_FALSE(mc->canMove);
  const Vector3 stoppedAt = Position();
  Frames(5);
  EXPECT_EQ(Position(), stoppedAt);

  mc->Resume();
  Frames(3);
  EXPECT_GT(Position().z, stoppedAt.z);
  EXPECT_EQ(mc->finalNavDest, Vector3(0, 0, 20));
}

TEST_F(MovementControllerTest, MoveForwardOnlyStartsTheRampWithoutAGoal) {
  Build();
  Ready();
  mc->MoveForwardOnly();
  EXPECT_TRUE(mc->canMove);
  EXPECT_TRUE(mc->moveForward);
  EXPECT_FALSE(mc->hasArrived);
  // The agent stands right on the zero destination, yet that must not count as nearly arriving
  // while it has no goal.
  EXPECT_FALSE(mc->AlmostArrivedAtDestination());
}

// ---- turning ----

TEST_F(MovementControllerTest, TurnsTowardTheDestinationByAFractionOfTheWayEachStep) {
  Build();
  Ready();
  mc->MoveTo({10, 3, 0});  // to the right and above: the height is ignored
  mc->Stop();              // turning does not need speed
  // One step turns 4 % of 90 degrees, leaving 86.4. Because each step takes a share of what
  // remains, the agent approaches the direction ever more slowly; after about 300 steps the rest
  // is far below half a degree.
  Frames(1);
  // Each step turns dt x rotateSpeed = 4 % of the remaining angle.
  EXPECT_NEAR(Vec3::Angle(Forward(), Vec3::right), 90.0f * 0.96f, 0.05f);
  EXPECT_NEAR(Forward().y, 0.0f, 1e-5f);
  Frames(300);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::right), 0.5f);
}

TEST_F(MovementControllerTest, NoTurningBeforeTheFirstGoalOrWhileCanRotIsOff) {
  Build();
  Ready();
  // Writing the destination directly is not enough to start turning; it takes a goal given through
  // MoveTo.
  mc->destination = {10, 0, 0};
  Frames(3);
  EXPECT_EQ(Forward(), Vec3::forward);
  mc->MoveTo({10, 0, 0});
  mc->Stop();
  mc->canRot = false;
  Frames(3);
  EXPECT_EQ(Forward(), Vec3::forward);
}

TEST_F(MovementControllerTest, CustomRotationFacesRotDestinationAndSlidesToTheGoal) {
  Build();
  mc->acceleration = 1.0f;
  Ready();
  mc->MoveTo({0, 0, 10});
  mc->RotateTo({10, 7, 0});
  EXPECT_EQ(mc->rotDestination, Vector3(10, 0, 0));  // brought to the agent's height
  // Facing and travel are now separate: the agent turns toward rotDestination while it still moves
  // toward the goal. It is stopped first so that the turn can be checked on its own.
  mc->customRotation = true;
  mc->Stop();
  Frames(300);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::right), 0.5f);

  mc->Resume();
  // After a two-step climb the agent covers 0.04 units per step, close to 4 units in 100 steps, so
  // it is well past 3 and still outside the stop radius.
  Frames(100);
  // Straight at the goal although the agent looks to its side.
  EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
  EXPECT_GT(Position().z, 3.0f);
}

TEST_F(MovementControllerTest, RotateToAloneDoesNotTurnTheAgent) {
  Build();
  Ready();
  mc->MoveTo({0, 0, 10});
  mc->Stop();
  mc->canRot = false;
  mc->RotateTo({-10, 0, 0});
  // RotateTo allows turning again and stores the point, but as long as customRotation is off the
  // agent keeps facing its destination, which here lies straight ahead.
  EXPECT_TRUE(mc->canRot);
  Frames(50);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::forward), 0.01f);
}

TEST_F(MovementControllerTest, AgentWithoutSensesTurnsAsIfGrounded) {
  Build();
  ASSERT_TRUE(mc->doNotRotateInAir);
  Ready();
  mc->MoveTo({10, 0, 0});
  mc->Stop();
  Frames(1);
  // One ordinary turning step leaves 86.4 degrees, so anything below 89 shows that the air check
  // did not block it for lack of an in-air flag.
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::right), 89.0f);
}

class MatchRotationTest : public MovementControllerTest {
 protected:
  // A cover spot whose look point (5 units along its forward) lies straight to the agent's left.
  void SetUpCover() {
    // The look point is (-10, 0, -5) plus 5 along +z, which is (-10, 0, 0). Seen from an agent at
    // the origin that is exactly left.
    cover = Make("Cover", {-10, 0, -5});
    cover->transform().SetForward(Vec3::forward);
  }
  platform::GameObject* cover = nullptr;
};

TEST_F(MatchRotationTest, AppliesOnlyOnceArrivedWithAMatchTransform) {
  Build();
  SetUpCover();
  Ready();
  mc->MoveTo({10, 0, 0});
  mc->SetMatchTransformRotation(&cover->transform());
  mc->EnableMatchDestRotation();
  mc->Stop();
  Frames(1);
  // On the way: the ordinary rule turns gradually toward the goal.
  EXPECT_NEAR(Vec3::Angle(Forward(), Vec3::right), 86.4f, 0.05f);

  // Setting the flag alone would not last, since the next step judges arrival again; the
  // destination is moved under the agent so that the check agrees. The matching turn then
  // completes in a single step instead of taking 4 %.
  mc->hasArrived = true;
  mc->destination = Position();  // keeps the arrival standing
  Frames(1);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::left), 0.01f);
}

TEST_F(MatchRotationTest, WithoutAMatchTransformTheOrdinaryRuleTurnsAndTheStepGoesOn) {
  Build({0, 0, 0}, {.animator = true});
  Ready();
  // The goal is about 1.58 units away, inside the default radius of 2. The speed of 1 is braked to
  // 0.5 in this step, so there is still movement and a nonzero animator value to check after the
  // turn.
  mc->MoveTo({1.5f, 0, 0.5f});  // inside the stop radius: arrived in the first step
  mc->EnableMatchDestRotation();
  mc->speed = 1.0f;
  Frames(1);
  ASSERT_TRUE(mc->hasArrived);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::right), 89.0f);
  EXPECT_GT(Position().z, 0.0f);
  EXPECT_EQ(animator->GetFloat("Speed"), mc->speed);
}

TEST_F(MatchRotationTest, AFacingSetBeforeTheMoveIsAppliedOnArrival) {
  Build();
  SetUpCover();
  Ready();
  // The facing is requested before either MoveTo call, so the test fails if a new goal clears the
  // flag or the match transform.
  mc->SetMatchTransformRotation(&cover->transform());
  mc->EnableMatchDestRotation();
  mc->MoveTo({1, 0, 0});
  mc->MoveTo({0, 0, 1});  // a new goal keeps the facing too
  EXPECT_TRUE(mc->matchDestRotation);
  EXPECT_EQ(mc->MatchTransform(), &cover->transform());
  Frames(2);
  // Arrived at once (within the stop radius), and faces along the cover.
  EXPECT_TRUE(mc->hasArrived);
  EXPECT_LT(Vec3::Angle(Forward(), Vec3::left), 0.01f);
}

TEST_F(MatchRotationTest, AGoalGivenBeforeTheDelayedStartKeepsTheAuthoredSetting) {
  Build();
  mc->matchDestRotation = true;
  Frames(1);  // first run done, the delayed start still pending
  ASSERT_TRUE(mc->IsMoveLocked());
  // The saved copy must hold the value set before the run. If MoveTo cleared the flag while the
  // start is pending, the copy would be false and the reset below could not bring it back.
  mc->MoveTo({0, 0, 10});
  Ready();
  EXPECT_TRUE(mc->originalMatchDestRotation);
  mc->DisableMatchDestRotation();
  mc->ResetMatchDestRotation();
  EXPECT_TRUE(mc->matchDestRotation);
}

// ---- animator ----

TEST_F(MovementControllerTest, AnimatorGetsSpeedAndWhetherTheGoalIsBehind) {
  Build({0, 0, 0}, {.animator = true});
  mc->acceleration = 0.5f;
  Ready();
  mc->MoveTo({0, 0, -20});
  mc->Resume();
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(animator->GetBool("Backward"));
  // In 400 steps the agent covers at most 16 of the 20 units, so it cannot have run past the goal;
  // the flag clears because the agent has turned.
  Frames(400);
  // Turned round by now: the goal lies ahead.
  EXPECT_FALSE(animator->GetBool("Backward"));
  EXPECT_EQ(animator->GetFloat("Speed"), mc->speed);
}

TEST_F(MovementControllerTest, AnimatorParametersSwitchedOffByEmptyNamesCustomOrTheFlag) {
  struct Case {
    const char* what;
    void (*setUp)(MovementController&);
    bool speedWritten, backwardWritten;
  };
  const Case cases[] = {
      {"empty speed name", [](MovementController& m) { m.animatorSpeedName.clear(); }, false, true},
      {"empty backward name", [](MovementController& m) { m.animatorBackwardBool.clear(); }, true, false},
      {"custom method", [](MovementController& m) { m.pathfindingMethod = Method::Custom; }, false, false},
      {"flag off", [](MovementController& m) { m.updateAnimator = false; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case in an empty scene so that agents and settings from the previous case cannot
    // affect it.
    platform::Engine::Get().Reset();
    Build({0, 0, 0}, {.animator = true});
    c.setUp(*mc);
    Ready();
    mc->MoveTo({0, 0, -20});
    mc->Resume();
    // A nonzero speed makes a written "Speed" distinguishable from the parameter's initial 0.
    mc->speed = 1.0f;
    Frames(1);
    EXPECT_EQ(animator->GetFloat("Speed") != 0.0f, c.speedWritten);
    EXPECT_EQ(animator->GetBool("Backward"), c.backwardWritten);
  }
}

TEST_F(MovementControllerTest, MoveLockZeroesTheSpeedAndStopsTheStep) {
  Build({0, 0, 0}, {.animator = true});
  Ready();
  Cruise({0, 0, 100});
  Frames(1);
  mc->MoveLock();
  EXPECT_EQ(mc->speed, 0.0f);
  // No step runs between the lock and this check, so MoveLock itself has to write the 0; a locked
  // step ends before it reaches the animator.
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  const Vector3 lockedAt = Position();
  Frames(10);
  EXPECT_EQ(Position(), lockedAt);
  EXPECT_EQ(mc->speed, 0.0f);
  mc->ReleaseMoveLock();
  // The goal survives the lock: after the release the agent moves on without a new MoveTo or
  // Resume.
  Frames(2);
  EXPECT_GT(Position().z, lockedAt.z);
}

// ---- the Custom hook ----

TEST_F(MovementControllerTest, CustomHookRefusalKeepsTheGoalAndBrakesToAStop) {
  Build();
  UseEvents();
  auto* hook = agent->AddComponent<NearOnlyEvents>();
  mc->pathfindingMethod = Method::Custom;
  mc->moveEvents = hook;
  Ready();
  Cruise({0, 0, 5});
  Frames(1);
  ASSERT_TRUE(mc->isMoving);

  mc->MoveTo({50, 0, 0});
  EXPECT_EQ(hook->asked, 2);
  EXPECT_EQ(events->pathQueries, 2);
  // A refusal has to do more than clear this flag, because an idle agent with a target speed left
  // coasts on. The ramp therefore still brakes, 2 to 1.5 in the next step and to 0 after three
  // more.
  EXPECT_FALSE(mc->canMove);
  EXPECT_EQ(mc->finalNavDest, Vector3(0, 0, 5));
  EXPECT_EQ(mc->destination, Vector3(0, 0, 5));
  Frames(1);
  EXPECT_EQ(mc->speed, 1.5f);
  Frames(3);
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_FALSE(mc->isMoving);
  const Vector3 stoppedAt = Position();
  Frames(5);
  EXPECT_EQ(Position(), stoppedAt);
}

TEST_F(MovementControllerTest, CustomNeverArrivesByItself) {
  Build();
  mc->pathfindingMethod = Method::Custom;
  mc->moveEvents = agent->AddComponent<NearOnlyEvents>();
  Ready();
  // The goal is 1 unit away, inside the default stop radius of 2, where the Simple-style distance
  // check would report arrival in the first step. Under Custom the target speed must stay up as
  // well.
  Cruise({0, 0, 1});
  Frames(5);
  EXPECT_FALSE(mc->hasArrived);
  EXPECT_EQ(mc->targetSpeed, 2.0f);
  EXPECT_EQ(mc->speed, 2.0f);
}

TEST_F(MovementControllerTest, CustomWithoutAHookAllowsEveryWayAndSaysSoOnce) {
  Build();
  mc->pathfindingMethod = Method::Custom;
  Ready();
  EXPECT_TRUE(mc->PathToDestExists({1, 0, 1}));
  mc->MoveTo({3, 0, 3});
  EXPECT_TRUE(mc->canMove);
  EXPECT_EQ(mc->destination, Vector3(3, 0, 3));
  // Both PathToDestExists and MoveTo asked for a path, so one log entry shows that the warning is
  // not repeated for each query.
  EXPECT_EQ(LogCount("has no Movement Events set"), 1) << AllLogs();
}

TEST_F(MovementControllerTest, MovementEventsBaseAllowsEveryWay) {
  Build();
  auto* base = agent->AddComponent<vandrel::MovementEvents>();
  // The base class is a permissive default; a hook overrides DoesPathExist to refuse points, as
  // NearOnlyEvents does.
  EXPECT_TRUE(base->DoesPathExist({1000, 0, -1000}));
}

// ---- resuming ----

TEST_F(MovementControllerTest, ResumeWithoutAnyGoalOnlySetsTheRamp) {
  for (const bool original : {false, true}) {
    SCOPED_TRACE(original ? "ResumeOriginalDestination" : "Resume");
    platform::Engine::Get().Reset();
    // Placed away from the origin so that treating the empty zero goal as a real one would show up
    // as a path query or a changed destination.
    Build({4, 0, 4});
    UseEvents();
    mc->pathfindingMethod = Method::Standard;
    Ready();
    if (original) {
      mc->ResumeOriginalDestination();
    } else {
      mc->Resume();
    }
    EXPECT_TRUE(mc->canMove);
    EXPECT_EQ(mc->targetSpeed, mc->topSpeed);
    EXPECT_EQ(events->pathQueries, 0);
    EXPECT_EQ(mc->finalNavDest, Vec3::zero);
    EXPECT_EQ(mc->destination, Vec3::zero);
  }
}

TEST_F(MovementControllerTest, ResumeOriginalDestinationLeavesTheGoalOfOtherMethods) {
  Build();
  Ready();
  mc->MoveTo({0, 0, 10});
  mc->Stop();
  // The original destination differs from the current goal, so the checks can tell which of the
  // two was resumed. The stored point must remain readable even though it is not used here.
  mc->SetOriginalDestination({7, 0, 7});
  mc->ResumeOriginalDestination();
  EXPECT_TRUE(mc->canMove);
  EXPECT_EQ(mc->destination, Vector3(0, 0, 10));
  EXPECT_EQ(mc->OriginalDestination(), Vector3(7, 0, 7));
}

// ---- side steps ----

TEST_F(MovementControllerTest, StrafeStepsAlongTheAgentsOwnRightAxis) {
  Build({3, 0, 4}, {.animator = true});
  // With a quarter turn the agent's right axis differs from the world's x axis, so a step taken
  // along the world axis would be caught.
  agent->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +x, right is -z
  Ready();
  std::set<int> offsets;
  int lastNonZero = 0;
  for (int i = 0; i < 200; ++i) {
    mc->Strafe();
    const Vector3 step = mc->finalNavDest - Position();
    const float a = Vec3::Dot(step, agent->transform().right());
    // The length of the step equals its share along the right axis only if nothing points
    // elsewhere.
    ASSERT_NEAR(Vec3::Magnitude(step), std::abs(a), 1e-4f) << "off the right axis";
    const int whole = static_cast<int>(std::lround(a));
    ASSERT_NEAR(a, static_cast<float>(whole), 1e-4f);
    offsets.insert(whole);
    if (whole != 0) lastNonZero = whole;
    // A zero step leaves the parameter as the last side step set it.
    EXPECT_EQ(animator->GetInteger("Strafe"), lastNonZero < 0 ? -1 : (lastNonZero > 0 ? 1 : 0));
  }
  // Side steps are whole units from -2 to 1, so the range is not symmetric. The many repetitions
  // are there to make every value turn up.
  EXPECT_EQ(offsets, (std::set<int>{-2, -1, 0, 1}));
}

TEST_F(MovementControllerTest, GoalsWithinOrOnTheStopRadiusArriveInTheFirstStep) {
  const struct {
    const char* what;
    Vector3 offset;
    bool arrives;
  } cases[] = {
      {"own position", {0, 0, 0}, true},
      {"exactly stopDistance away", {0, 0, 2}, true},
      {"just beyond", {0, 0, 2.01f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Engine::Get().Reset();
    Build({3, 0, 4});
    Ready();
    mc->MoveTo(Position() + c.offset);
    Frames(1);
    EXPECT_EQ(mc->hasArrived, c.arrives);
    EXPECT_EQ(mc->targetSpeed, c.arrives ? 0.0f : mc->topSpeed);
  }
}

// ---- wheels, overturning ----

TEST_F(MovementControllerTest, WheelsTurnWithTheDistanceTravelled) {
  Build();
  platform::GameObject* wheel = Make("Wheel");
  wheel->transform().SetParent(&agent->transform(), false);
  mc->spinWheelsOnMove = true;
  mc->wheels = {&wheel->transform(), nullptr};  // an empty slot is skipped
  // Reaches the top speed of 2 in the first step, which gives the wheel a known angle of 1.2
  // degrees after one frame.
  mc->acceleration = 2.0f;
  Ready();
  mc->MoveTo({0, 0, 50});
  mc->Resume();
  Frames(1);
  // 0.02 s x speed 2 x 30 degrees per unit.
  EXPECT_NEAR(Quat::Angle(wheel->transform().localRotation(), Quat::identity), 1.2f, 1e-3f);
  // About the wheel's own x axis: its up axis tips toward forward.
  const Vector3 up = Quat::Rotate(wheel->transform().localRotation(), Vec3::up);
  // Tilting the up axis by 1.2 degrees about x gives it a forward part of sin(1.2 degrees), about
  // 0.021. The absolute value accepts either spin direction.
  EXPECT_NEAR(std::abs(Vec3::Dot(up, Vec3::forward)), std::sin(1.2f * platform::Mathf::Deg2Rad), 1e-4f);
}

TEST_F(MovementControllerTest, OverturnedAgentIsLockedAndRightedOnce) {
  Build();
  mc->stopIfOverturned = true;
  mc->autoCorrectIfFlipped = true;
  Ready();
  agent->transform().SetRotation(Quat::Euler(180, 0, 0));
  Frames(1);
  EXPECT_TRUE(mc->IsMoveLocked());
  // The righting is due 3 s after the overturn is noticed. The agent stays overturned for many
  // steps meanwhile, and they must share one pending call.
  Seconds(3.1f);
  EXPECT_LT(Vec3::Angle(agent->transform().up(), Vec3::up), 0.01f);
  EXPECT_FALSE(mc->IsMoveLocked());

  // Overturned again straight away: the next righting is 3 s off, not the next of a pile.
  agent->transform().SetRotation(Quat::Euler(0, 0, 170));
  // After 1 s the agent must still be upside down. If every overturned step had queued its own
  // righting, a left-over call would have set it upright by now.
  Seconds(1.0f);
  EXPECT_LT(agent->transform().up().y, 0.0f);
  EXPECT_TRUE(mc->IsMoveLocked());
  Seconds(2.5f);
  EXPECT_LT(Vec3::Angle(agent->transform().up(), Vec3::up), 0.01f);
}

TEST_F(MovementControllerTest, OverturnWithoutEitherFlagIsIgnored) {
  Build();
  Ready();
  agent->transform().SetRotation(Quat::Euler(180, 0, 0));
  Frames(5);
  EXPECT_FALSE(mc->IsMoveLocked());
  // With both flags off, neither the lock nor the delayed righting may be started.
  EXPECT_FALSE(mc->IsInvoking("FlipBack"));
}

// ---- life cycle ----

TEST_F(MovementControllerTest, DisableBeforeTheDelayedStartDefersItToTheNextEnable) {
  Build();
  Frames(1);
  ASSERT_TRUE(mc->IsInvoking("DelayStart"));
  // Disabling cancels the pending start, so the half second below passes with the lock still in
  // place. Enabling again has to schedule it anew.
  mc->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_TRUE(mc->IsMoveLocked());
  mc->SetEnabled(true);
  Seconds(0.2f);
  EXPECT_FALSE(mc->IsMoveLocked());

  // Once it has run, enabling again does not repeat it: a lock set since stays.
  mc->MoveLock();
  // The start must run once per component. A repeated run would release the lock that was just set
  // on purpose.
  mc->SetEnabled(false);
  mc->SetEnabled(true);
  Seconds(0.5f);
  EXPECT_TRUE(mc->IsMoveLocked());
}

TEST_F(MovementControllerTest, DelayedStartTakesTheSavedCopiesAndForcesOffTheMeshFlag) {
  for (const Method method : {Method::Simple, Method::Standard, Method::Custom}) {
    SCOPED_TRACE(static_cast<int>(method));
    platform::Engine::Get().Reset();
    Build();
    mc->pathfindingMethod = method;
    // The mesh flag is only meaningful for Standard, so the other two methods must drop it even
    // when it was switched on beforehand.
    mc->useNavMesh = true;
    mc->matchDestRotation = true;
    mc->EnableLocalRotOnArrive();
    Ready();
    EXPECT_EQ(mc->useNavMesh, method == Method::Standard);
    EXPECT_EQ(mc->IsUsingNavMesh(), method == Method::Standard);
    EXPECT_TRUE(mc->originalMatchDestRotation);
    mc->DisableMatchDestRotation();
    mc->ResetMatchDestRotation();
    EXPECT_TRUE(mc->matchDestRotation);
    EXPECT_TRUE(mc->LocalRotOnArrive());
  }
}

TEST_F(MovementControllerTest, SpeedOperationsWorkFromTheAuthoredValues) {
  Build();
  mc->topSpeed = 3.0f;
  mc->acceleration = 0.2f;
  Frames(1);
  // A stance applied before the delayed start must not become the saved top speed.
  mc->SetNewTopSpeed(6.0f);
  mc->SetNewAcceleration(0.7f);
  Ready();
  EXPECT_EQ(mc->topSpeed, 6.0f);
  EXPECT_EQ(mc->OriginalTopSpeed(), 3.0f);
  // The multiplier works on the saved 3 and not on the current 6, so the result is 1.5. Repeated
  // calls therefore do not compound.
  mc->SetTopSpeedMultiplier(0.5f);
  EXPECT_EQ(mc->topSpeed, 1.5f);
  mc->ResetTopSpeed();
  EXPECT_EQ(mc->topSpeed, 3.0f);
  mc->ResetAcceleration();
  EXPECT_EQ(mc->acceleration, 0.2f);
  mc->SetNewOriginalTopSpeed(4.0f);
  // Changing the saved value leaves the current top speed alone until the next reset.
  EXPECT_EQ(mc->topSpeed, 3.0f);
  mc->ResetTopSpeed();
  EXPECT_EQ(mc->topSpeed, 4.0f);
}

TEST_F(MovementControllerTest, SpeedOperationBeforeTheFirstRunStillSavesTheAuthoredValue) {
  Build();
  mc->topSpeed = 3.0f;
  // No frame has run yet, so this call has to save the original 3 itself before changing it. A
  // copy taken later would record 6 as the original.
  mc->SetTopSpeedMultiplier(2.0f);  // e.g. an initial stance running before this component's first run
  EXPECT_EQ(mc->topSpeed, 6.0f);
  Ready();
  mc->ResetTopSpeed();
  EXPECT_EQ(mc->topSpeed, 3.0f);
}

// ---- missing parts ----

TEST_F(MovementControllerTest, WithoutACacheItWarnsAndSwitchesItselfOff) {
  Build({0, 0, 0}, {.cache = false});
  mc->MoveTo({0, 0, 10});
  mc->Resume();
  Seconds(0.5f);
  EXPECT_FALSE(mc->enabled());
  EXPECT_EQ(LogCount("does not have a Performance Cache attached"), 1) << AllLogs();
  EXPECT_EQ(Position(), Vec3::zero);
}

TEST_F(MovementControllerTest, SwitchedOnAgainItLooksForTheCacheAgain) {
  Build({0, 0, 0}, {.cache = false});
  Frames(1);
  ASSERT_FALSE(mc->enabled());
  // The search happens inside the enabling call: the controller is off again before any frame
  // runs, and the second warning comes from this attempt.
  mc->SetEnabled(true);  // still no cache: the same warning, off again
  EXPECT_FALSE(mc->enabled());
  EXPECT_EQ(LogCount("does not have a Performance Cache attached"), 2) << AllLogs();

  cache = agent->AddComponent<vandrel::PerformanceCache>();
  mc->SetEnabled(true);
  EXPECT_TRUE(mc->enabled());
  Ready();
  mc->MoveTo({0, 0, 10});
  Frames(5);
  EXPECT_GT(Position().z, 0.0f);
}

TEST_F(MovementControllerTest, WithoutAnAnimatorTheAnimatorStepsAreSkipped) {
  Build();
  Ready();
  EXPECT_FALSE(mc->updateAnimator);
  // The start cleared this flag because it found no animator. Forcing it on checks that strafing,
  // locking and the step itself each cope without one.
  mc->updateAnimator = true;  // even switched back on, nothing is there to write to
  mc->Strafe();
  mc->MoveLock();
  mc->ReleaseMoveLock();
  Cruise({0, 0, 10});
  Frames(3);
  EXPECT_TRUE(mc->isMoving);
}

TEST_F(MovementControllerTest, CustomScriptEventsWithoutAReceiverAreReportedAndTheStepGoesOn) {
  Build();
  // The name is bound by no component on the agent. Each of the two moving steps must log the
  // failed send and still carry out its move.
  mc->customScriptEvents.functionOnMove = "NobodyListens";
  Ready();
  Cruise({0, 0, 10});
  Frames(2);
  EXPECT_EQ(LogCount("SendMessage NobodyListens has no receiver!"), 2);
  EXPECT_GT(Position().z, 0.0f);
  EXPECT_EQ(events->moves, 0);
}

TEST_F(MovementControllerTest, OnMoveIsSentInEveryMovingStep) {
  Build();
  UseEvents();
  Ready();
  Cruise({0, 0, 10});
  Frames(4);
  // The event follows actual movement: four moving steps send four events, and the four steps
  // after Stop add none.
  EXPECT_EQ(events->moves, 4);
  mc->Stop();
  Frames(4);
  EXPECT_EQ(events->moves, 4);
}

}  // namespace
