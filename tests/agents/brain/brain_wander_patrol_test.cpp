// The brain's wander and patrol steps: the decisions of a matched group carried out through the
// wander and patrol modules, with their idle pauses.

#include <string>
#include <vector>

#include "agents/motion/patrol_controller.h"
#include "agents/motion/wander_controller.h"
#include "platform/core/transform.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using vandrel::PatrolController;
using vandrel::WanderController;

// Where the agent stood at each "AtWaypoint" message.
class WaypointLog : public platform::Behaviour {
 public:
  // Both lists grow together in AtWaypoint, so the same index in each belongs to the same visit.
  std::vector<Vector3> at;
  std::vector<float> when;
  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("AtWaypoint", &WaypointLog::AtWaypoint);
  }
  void AtWaypoint() {
    at.push_back(transform().position());
    when.push_back(platform::Time::time);
  }
};

class BrainWanderPatrolTest : public testsupport::EngineTest {
 protected:
  // An agent whose only group patrols (or wanders) on every run, twice a second.
  braintest::Agent MakeWalker(bool patrolling) {
    braintest::Agent a = braintest::MakeAgent("Walker", {}, {0, 0, -3});
    // With this interval the first run comes at about 0.1 + 1.5 + 0.5 = 2.1 s, and the later ones
    // every half second.
    a.brain->updateInterval = 0.5f;
    a.move->topSpeed = 3.0f;
    a.move->acceleration = 1.0f;
    a.move->stopDistance = 1.0f;
    a.move->rotateSpeed = 8.0f;
    vandrel::AIActions& g = a.brain->AddBlankAction();
    g.Name = patrolling ? "Patrol" : "Wander";
    if (patrolling) g.wanderAndPatrol.doPatrol = true;
    else g.wanderAndPatrol.doWander = true;
    // The member points to the log of the agent made last. It is replaced by the next call and
    // must not be used once that agent has been destroyed.
    log = a.go->AddComponent<WaypointLog>();
    return a;
  }
  // The order of the points becomes the order of the children, which is the order in which the
  // route is walked.
  Transform* MakeRoute(const std::vector<Vector3>& points) {
    GameObject* route = Make("Route");
    for (size_t i = 0; i < points.size(); ++i)
      Make("W" + std::to_string(i), points[i])->transform().SetParent(&route->transform());
    return &route->transform();
  }
  // Seconds during which `paused` held, sampled every frame over `seconds`.
  template <class Pred>
  float TimeWhile(float seconds, Pred paused) {
    float total = 0.0f;
    // The division is cut to a whole number, so rounding may drop one frame from the sampled span.
    const int frames = static_cast<int>(seconds / 0.02f);
    for (int i = 0; i < frames; ++i) {
      // The condition is looked at after the frame has run, once per frame, so a predicate may
      // also keep its own per-frame records, as the wander test does.
      Frames(1);
      if (paused()) total += 0.02f;
    }
    return total;
  }

  WaypointLog* log = nullptr;
};

TEST_F(BrainWanderPatrolTest, AnAgentWalksItsPatrolWaitingAtEachWaypoint) {
  braintest::Agent a = MakeWalker(true);
  auto* patrol = a.go->AddComponent<PatrolController>();
  patrol->waypointGroup = MakeRoute({{4, 0, 0}, {4, 0, 6}, {-2, 0, 6}});
  patrol->waypointCommand = PatrolController::WaypointCommand::GoThruRouteLoop;
  patrol->idleTime = 2.0f;
  patrol->sendMessageAtWaypoint = "AtWaypoint";
  const float paused = TimeWhile(40.0f, [&] { return patrol->pausedAtWaypoint; });

  // 0, 1, 2, 2 (the loop hands the last one out twice), 0, ...
  ASSERT_GE(log->at.size(), 5u) << AllLogs();
  const Vector3 expected[] = {{4, 0, 0}, {4, 0, 6}, {-2, 0, 6}, {-2, 0, 6}, {4, 0, 0}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The agent counts as arrived within its stop distance of 1, so it never stands exactly on the
    // point; 0.2 is left for slack.
    EXPECT_LT(platform::Vec3::Distance(log->at[i], expected[i]), 1.2f);
  }
  // Holds for the repeated last waypoint as well: being handed the point it already stands on does
  // not spare the agent the 2 s wait.
  for (size_t i = 1; i < log->when.size(); ++i) EXPECT_GE(log->when[i] - log->when[i - 1], 2.0f);
  // The last wait may be cut short by the end of the sampling, so one visit fewer is counted. Five
  // visits must give at least 4 * 2 = 8 s.
  EXPECT_GE(paused, 2.0f * static_cast<float>(log->at.size() - 1));
}

TEST_F(BrainWanderPatrolTest, WithoutTheWaitTheAgentGoesOnAtOnce) {
  struct Case {
    const char* label;
    bool pauseAtEach;
    float idleTime;
  };
  // With pauseAtEachPointAndWait set the agent moves on without waiting, even though the idle time
  // is 5 s. In the second case the flag is off and the zero idle time leads to the same result.
  for (const Case c : {Case{"go on at each point", true, 5.0f}, Case{"no idle time", false, 0.0f}}) {
    SCOPED_TRACE(c.label);
    braintest::Agent a = MakeWalker(true);
    auto* patrol = a.go->AddComponent<PatrolController>();
    patrol->waypointGroup = MakeRoute({{3, 0, -3}, {3, 0, 3}});
    patrol->waypointCommand = PatrolController::WaypointCommand::GoThruRoutePingPong;
    patrol->pauseAtEachPointAndWait = c.pauseAtEach;
    patrol->idleTime = c.idleTime;
    patrol->sendMessageAtWaypoint = "AtWaypoint";
    EXPECT_EQ(TimeWhile(20.0f, [&] { return patrol->pausedAtWaypoint; }), 0.0f);
    EXPECT_GE(log->at.size(), 4u);
    // Both objects go before the next case, so that a single walker and a single object named
    // "Route" exist at a time and the lookup by name finds the right one.
    platform::Object::DestroyImmediate(a.go);
    platform::Object::DestroyImmediate(GameObject::Find("Route"));
  }
}

TEST_F(BrainWanderPatrolTest, APatrolWithoutWaypointsMovesNothing) {
  braintest::Agent a = MakeWalker(true);
  auto* patrol = a.go->AddComponent<PatrolController>();
  patrol->waypointCommand = PatrolController::WaypointCommand::GoThruRouteLoop;
  Seconds(0.5f);
  // An old saved goal must not be resumed by a step that found no waypoint.
  a.move->SetOriginalDestination({10, 0, 10});
  a.move->Stop();
  // The brain runs several times in this span, so the single warning counted below shows that the
  // missing route is not reported on every run.
  Seconds(6.0f);
  EXPECT_LT(platform::Vec3::Distance(a.go->transform().position(), {0, 0, -3}), 0.01f);
  EXPECT_FALSE(a.move->canMove);
  EXPECT_EQ(LogCount("{WARNING}{Patrol Controller}"), 1) << AllLogs();
}

TEST_F(BrainWanderPatrolTest, AWanderingAgentStandsStillForItsIdleTimeBetweenWalks) {
  struct Case {
    const char* label;
    float idleStartTime;
    bool pauses;
  };
  for (const Case c : {Case{"pauses", 3.0f, true}, Case{"never pauses", 0.0f, false}}) {
    SCOPED_TRACE(c.label);
    braintest::Agent a = MakeWalker(false);
    auto* wander = a.go->AddComponent<WanderController>();
    wander->idleStartTime = c.idleStartTime;
    wander->idleTime = 2.0f;
    float stoodStill = 0.0f;
    Vector3 last = a.go->transform().position();
    const float paused = TimeWhile(20.0f, [&] {
      const Vector3 now = a.go->transform().position();
      // The flag is set while the agent may still be slowing down, so only frames without any
      // change of position count as standing. That is why the bound for standing, 4 s, is lower
      // than the 5 s for the flag.
      if (wander->pausedAtWaypoint && now == last) stoodStill += 0.02f;
      // Updated in every frame, paused or not, so the comparison is always with the frame before.
      last = now;
      return wander->pausedAtWaypoint;
    });
    if (c.pauses) {
      // Walk 3 s, stand 2 s, from the first run at about 2 s on: three pauses in 20 s.
      EXPECT_GE(paused, 5.0f);
      EXPECT_LE(paused, 8.5f);
      EXPECT_GE(stoodStill, 4.0f);
    } else {
      EXPECT_EQ(paused, 0.0f);
    }
    // Rules out an agent that never pauses, or seems to, merely because it never walked.
    EXPECT_GT(platform::Vec3::Distance(a.go->transform().position(), {0, 0, -3}), 1.0f);
    platform::Object::DestroyImmediate(a.go);
  }
}

TEST_F(BrainWanderPatrolTest, AWandererWithoutItsCentreStaysWhereItIs) {
  braintest::Agent a = MakeWalker(false);
  auto* wander = a.go->AddComponent<WanderController>();
  wander->wanderType = WanderController::WanderType::WanderFromCustomObject;
  Seconds(10.0f);
  EXPECT_EQ(wander->GetWanderDestination(), Vector3(0.0f));
  // The destination stays at the zero vector, which is also a real place 3 units from the start.
  // An agent that took it for a goal would have left its position by now.
  EXPECT_LT(platform::Vec3::Distance(a.go->transform().position(), {0, 0, -3}), 0.01f);
  EXPECT_EQ(LogCount("Did you forget to insert a Custom Object?"), 1);
}

TEST_F(BrainWanderPatrolTest, EnablingTheBrainClearsIdleFlagsThatACancelledTimerWouldHaveCleared) {
  // Re-enabled while a wander pause and a patrol wait are pending.
  braintest::Agent a = MakeWalker(true);
  auto* patrol = a.go->AddComponent<PatrolController>();
  auto* wander = a.go->AddComponent<WanderController>();
  Seconds(1.0f);
  // The flags are set by hand, with no timer behind them. Nothing but the enabling itself can
  // clear them, and as no frame runs before the checks, it has to happen inside that call.
  patrol->pausedAtWaypoint = true;
  wander->pausedAtWaypoint = wander->idleLoopBegin = true;
  a.brain->SetEnabled(false);
  a.brain->SetEnabled(true);
  EXPECT_FALSE(patrol->pausedAtWaypoint);
  EXPECT_FALSE(wander->pausedAtWaypoint);
  EXPECT_FALSE(wander->idleLoopBegin);

  // Woken for the first time, before the module cache has filled its handles.
  GameObject* go = Make("Sleeper");
  // Inactive before the components are added, so none of them wakes early. The flags can then be
  // set first, and SetActive(true) enables the brain for the first time.
  go->SetActive(false);
  go->AddComponent<vandrel::PerformanceCache>();
  auto* sleepingPatrol = go->AddComponent<PatrolController>();
  auto* sleepingWander = go->AddComponent<WanderController>();
  go->AddComponent<vandrel::Brain>();
  sleepingPatrol->pausedAtWaypoint = true;
  sleepingWander->pausedAtWaypoint = true;
  go->SetActive(true);
  EXPECT_FALSE(sleepingPatrol->pausedAtWaypoint);
  EXPECT_FALSE(sleepingWander->pausedAtWaypoint);
}

// A scene script that ends the patrol at the waypoint message, at once.
class RouteEnder : public platform::Behaviour {
 public:
  int calls = 0;
  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("AtWaypoint", &RouteEnder::AtWaypoint);
  }
  void AtWaypoint() {
    ++calls;
    // Removes the patrol while the code that sent the message is still running. Whatever follows
    // the message must check that the patrol still exists before touching it.
    platform::Object::DestroyImmediate(gameObject().GetComponent<PatrolController>());
  }
};

TEST_F(BrainWanderPatrolTest, AWaypointMessageMayRemoveThePatrolAtOnce) {
  braintest::Agent a = MakeWalker(true);
  auto* patrol = a.go->AddComponent<PatrolController>();
  patrol->waypointGroup = MakeRoute({{4, 0, 0}, {4, 0, 6}});
  patrol->waypointCommand = PatrolController::WaypointCommand::GoThruRouteLoop;
  patrol->sendMessageAtWaypoint = "AtWaypoint";
  auto* ender = a.go->AddComponent<RouteEnder>();
  // Waits at most 1000 frames, 20 s, and stops at the first message, so the checks below see the
  // state right after the removal.
  for (int i = 0; i < 1000 && ender->calls == 0; ++i) Frames(1);
  ASSERT_EQ(ender->calls, 1) << "the first waypoint was never reached";
  EXPECT_EQ(a.go->GetComponent<PatrolController>(), nullptr);
  // The brain runs on without a patrol: no wait is pending and the agent is free to move.
  Seconds(3.0f);
  EXPECT_EQ(ender->calls, 1);
  // No wait may be left queued for a patrol that is gone: the call would have no module whose flag
  // it could reset.
  EXPECT_FALSE(a.brain->IsInvoking("ResetPatrolIdle"));
  EXPECT_TRUE(a.brain->ConditionsReady());
}

}  // namespace
