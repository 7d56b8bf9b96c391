#include "agents/motion/patrol_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "agents/core/agent_builder.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::PatrolController;
using Command = PatrolController::WaypointCommand;

constexpr const char* kNoRouteLine = "has no waypoints to patrol";
constexpr int kNone = -1;  // no current waypoint

class PatrolControllerTest : public testsupport::EngineTest {
 protected:
  // A route object with `count` waypoints; child i stands at (10 + i, 0, 3), away from the origin.
  GameObject* MakeRoute(int count) {
    GameObject* route = Make("Route");
    for (int i = 0; i < count; ++i) AddNode(route, i);
    return route;
  }
  static void AddNode(GameObject* route, int i) {
    GameObject* node = GameObject::Create("Node " + std::to_string(i));
    node->transform().SetParent(&route->transform(), false);
    node->transform().SetPosition({10.0f + static_cast<float>(i), 0, 3});
  }
  // Which child the current waypoint is, by its place; kNone when there is none.
  static int CurrentChild(const PatrolController& p) {
    const Vector3 at = p.GetCurrentWaypointPosition();
    return at == platform::Vec3::zero ? kNone : static_cast<int>(at.x) - 10;
  }
  PatrolController* MakePatrol(const std::string& name, Command command, GameObject* route) {
    vandrel::AgentBuilder b(name);
    b.With<PatrolController>([&](PatrolController& p) {
      p.waypointCommand = command;
      if (route) p.waypointGroup = &route->transform();
    });
    b.Build();
    return b.Get<PatrolController>();
  }
};

TEST_F(PatrolControllerTest, EachCommandHandsOutItsWaypointSequence) {
  struct Row {
    const char* label;
    Command command;
    int count;                   // waypoints; -1: no route at all
    std::vector<int> waypoints;  // the current child after each call
    std::vector<int> indices;    // GetCurrentWaypointIndex after each call
    bool ended;
    int warnings;
  };
  const std::vector<Row> rows = {
      {"once, three", Command::GoThruRouteOnce, 3, {0, 1, 2, kNone}, {0, 1, 2, -1}, true, 0},
      {"loop, three: the last twice",
       Command::GoThruRouteLoop,
       3,
       {0, 1, 2, 2, 0, 1, 2, 2, 0},
       {0, 1, 2, -1, 0, 1, 2, -1, 0},
       false,
       0},
      {"loop, one", Command::GoThruRouteLoop, 1, {0, 0, 0, 0}, {0, -1, 0, -1}, false, 0},
      {"ping-pong, three: each end once",
       Command::GoThruRoutePingPong,
       3,
       {0, 1, 2, 1, 0, 1, 2, 1},
       {0, 1, 2, 1, 0, 1, 2, 1},
       false,
       0},
      {"ping-pong, one", Command::GoThruRoutePingPong, 1, {0, 0, 0, 0}, {0, -1, 0, -1}, false, 0},
      {"once, empty route ends", Command::GoThruRouteOnce, 0, {kNone}, {-1}, true, 1},
      {"loop, empty route", Command::GoThruRouteLoop, 0, {kNone, kNone, kNone}, {-1, -1, -1}, false, 1},
      {"ping-pong, empty route", Command::GoThruRoutePingPong, 0, {kNone, kNone}, {-1, -1}, false, 1},
      {"random, empty route", Command::GoRandomWaypoint, 0, {kNone, kNone}, {-1, -1}, false, 1},
      {"loop, no route", Command::GoThruRouteLoop, -1, {kNone, kNone}, {-1, -1}, false, 1},
  };
  for (const Row& r : rows) {
    platform::Debug::ClearLines();
    PatrolController* p = MakePatrol(r.label, r.command, r.count < 0 ? nullptr : MakeRoute(r.count));
    std::vector<int> waypoints, indices;
    for (size_t i = 0; i < r.waypoints.size(); ++i) {
      p->LoadNextWaypoint();
      waypoints.push_back(CurrentChild(*p));
      indices.push_back(p->GetCurrentWaypointIndex());
    }
    EXPECT_EQ(waypoints, r.waypoints) << r.label;
    EXPECT_EQ(indices, r.indices) << r.label;
    EXPECT_EQ(p->DoesWaypointPathEnd(), r.ended) << r.label;
    EXPECT_EQ(LogCount(kNoRouteLine), r.warnings) << r.label << AllLogs();
  }
}

TEST_F(PatrolControllerTest, RandomWaypointsCoverTheRouteAndMayRepeat) {
  platform::Random::InitState(7);
  PatrolController* p = MakePatrol("Wanderer", Command::GoRandomWaypoint, MakeRoute(3));
  std::set<int> seen;
  int repeats = 0, previous = kNone;
  for (int i = 0; i < 60; ++i) {
    p->LoadNextWaypoint();
    const int child = CurrentChild(*p);
    ASSERT_GE(child, 0);
    ASSERT_LT(child, 3);
    EXPECT_EQ(p->GetCurrentWaypointIndex(), child);
    repeats += child == previous ? 1 : 0;
    previous = child;
    seen.insert(child);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(repeats, 0);
  EXPECT_FALSE(p->DoesWaypointPathEnd());
}

// Waypoints added or removed while patrolling count from the next call on.
TEST_F(PatrolControllerTest, RouteEditsTakeEffectAtTheNextCall) {
  struct Row {
    const char* label;
    Command command;
    int before;  // waypoints while the first calls run
    int calls;   // calls before the edit
    int after;   // waypoints after the edit
    std::vector<int> next;
  };
  const std::vector<Row> rows = {
      {"loop shrinks under its index: wraps on the new last", Command::GoThruRouteLoop, 5, 5, 2, {1, 0, 1, 1}},
      {"ping-pong shrinks at its far end", Command::GoThruRoutePingPong, 5, 5, 2, {1, 0, 1, 0}},
      {"ping-pong shrinks going back", Command::GoThruRoutePingPong, 5, 6, 2, {1, 0, 1, 0}},
      {"ping-pong shrinks to its index going forward", Command::GoThruRoutePingPong, 5, 2, 2, {0, 1, 0}},
      {"once shrinks: the route ends", Command::GoThruRouteOnce, 5, 3, 2, {kNone}},
      {"loop grows: the new waypoint comes next", Command::GoThruRouteLoop, 2, 2, 3, {2, 2, 0}},
  };
  for (const Row& r : rows) {
    GameObject* route = MakeRoute(r.before);
    PatrolController* p = MakePatrol(r.label, r.command, route);
    for (int i = 0; i < r.calls; ++i) p->LoadNextWaypoint();
    while (route->transform().childCount() > r.after)
      platform::DestroyImmediate(&route->transform().GetChild(route->transform().childCount() - 1)->gameObject());
    for (int i = route->transform().childCount(); i < r.after; ++i) AddNode(route, i);
    std::vector<int> next;
    for (size_t i = 0; i < r.next.size(); ++i) {
      p->LoadNextWaypoint();
      next.push_back(CurrentChild(*p));
    }
    EXPECT_EQ(next, r.next) << r.label;
  }
}

TEST_F(PatrolControllerTest, AWaypointAtTheOriginCountsAsNone) {
  GameObject* route = MakeRoute(2);
  route->transform().GetChild(0)->SetPosition(platform::Vec3::zero);
  PatrolController* p = MakePatrol("Origin", Command::GoThruRouteOnce, route);
  p->LoadNextWaypoint();
  EXPECT_EQ(p->currentWaypoint.get(), route->transform().GetChild(0));
  EXPECT_EQ(p->GetCurrentWaypointPosition(), platform::Vec3::zero);
  EXPECT_EQ(p->GetCurrentWaypointIndex(), 0);
  EXPECT_FALSE(Logged(kNoRouteLine));
}

}  // namespace
