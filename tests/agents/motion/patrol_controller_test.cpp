/*
 * Steps a patrol controller along routes of child waypoints and compares what it hands out with
 * written sequences. Each LoadNextWaypoint call moves an index according to the command and sets
 * currentWaypoint, and the tests read both, because the two can differ when a loop wraps. Routes
 * that are empty, missing or shrink during the walk must give no waypoint or go on with those
 * left. The last test covers the editor side: a visualizer that creates waypoints, gives them its
 * look and draws nodes and lines, checked through recorded gizmo shapes. It needs recording
 * switched on before the draw calls and cleared between them.
 */
#include "agents/motion/patrol_controller.h"

#include <set>
#include <string>
#include <vector>

#include "agents/motion/waypoint.h"
#include "agents/motion/waypoint_visualizer.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using vandrel::PatrolController;
using Command = PatrolController::WaypointCommand;

class PatrolTest : public testsupport::EngineTest {
 protected:
  // A route of `count` waypoints at x = 1, 2, ... (none at the origin).
  Transform* MakeRoute(int count, const std::string& name = "Route") {
    GameObject* route = Make(name);
    for (int i = 0; i < count; ++i) {
      // The x position carries the child index plus one, so a position can be checked against an
      // index: child 2 stands at x = 3. Starting at 1 keeps each point off the origin, where a
      // position would read as none.
      GameObject* point = Make("P" + std::to_string(i), {static_cast<float>(i + 1), 0, 0});
      point->transform().SetParent(&route->transform());
    }
    return &route->transform();
  }
  PatrolController* MakePatroller(Transform* route, Command command) {
    auto* patrol = Make("Guard")->AddComponent<PatrolController>();
    patrol->waypointGroup = route;
    patrol->waypointCommand = command;
    return patrol;
  }
  // The child index of the waypoint handed out now; -1 for none.
  static int Handed(const PatrolController& p) {
    // A destroyed waypoint also reads as none here, which the shrinking route test relies on.
    if (!p.currentWaypoint) return -1;
    return p.currentWaypoint->GetSiblingIndex();
  }
};

TEST_F(PatrolTest, EachCommandHandsOutItsSequenceOfWaypoints) {
  // One row holds a whole run. The waypoint and the index are listed apart because a wrapping call
  // can set the index to -1 while the former waypoint stays handed out.
  struct Case {
    const char* label;
    Command command;
    int waypoints;
    std::vector<int> handed;  // child index after each call; -1: none
    std::vector<int> index;   // GetCurrentWaypointIndex after each call
    bool ends;
  };
  // In the loop row the fourth call finds no waypoint after index 2, so it sets the index to -1
  // and leaves waypoint 2 in place; the fifth call then starts at 0. Ping-pong on one waypoint
  // does much the same, its index going 0, -1, 0 while waypoint 0 stays.
  const Case cases[] = {
      {"once", Command::GoThruRouteOnce, 3, {0, 1, 2, -1}, {0, 1, 2, -1}, true},
      {"loop hands out the last one twice",
       Command::GoThruRouteLoop,
       3,
       {0, 1, 2, 2, 0, 1, 2, 2, 0},
       {0, 1, 2, -1, 0, 1, 2, -1, 0},
       false},
      {"ping-pong turns at each end once",
       Command::GoThruRoutePingPong,
       3,
       {0, 1, 2, 1, 0, 1, 2, 1},
       {0, 1, 2, 1, 0, 1, 2, 1},
       false},
      {"ping-pong on one waypoint", Command::GoThruRoutePingPong, 1, {0, 0, 0}, {0, -1, 0}, false},
      {"once on an empty route", Command::GoThruRouteOnce, 0, {-1, -1}, {-1, -1}, true},
      {"loop on an empty route", Command::GoThruRouteLoop, 0, {-1, -1}, {-1, -1}, false},
      {"ping-pong on an empty route", Command::GoThruRoutePingPong, 0, {-1, -1}, {-1, -1}, false},
      {"random on an empty route", Command::GoRandomWaypoint, 0, {-1, -1}, {-1, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PatrolController* patrol = MakePatroller(MakeRoute(c.waypoints), c.command);
    for (size_t call = 0; call < c.handed.size(); ++call) {
      patrol->LoadNextWaypoint();
      EXPECT_EQ(Handed(*patrol), c.handed[call]) << "call " << call;
      EXPECT_EQ(patrol->GetCurrentWaypointIndex(), c.index[call]) << "call " << call;
    }
    // The answer follows the command, not the progress made: a once-through route ends even when
    // it is empty, and the others do not.
    EXPECT_EQ(patrol->DoesWaypointPathEnd(), c.ends);
    // The expected position comes from the last waypoint handed out: index 0 gives x = 1, and -1
    // gives the zero vector.
    const Vector3 expected =
        c.handed.back() < 0 ? Vector3(0.0f) : Vector3(static_cast<float>(c.handed.back()) + 1.0f, 0, 0);
    EXPECT_EQ(patrol->GetCurrentWaypointPosition(), expected);
  }
}

TEST_F(PatrolTest, RandomWaypointsCoverTheRouteWithRepeats) {
  PatrolController* patrol = MakePatroller(MakeRoute(3), Command::GoRandomWaypoint);
  std::set<int> seen;
  bool repeated = false;
  // No waypoint has index -2, so the first draw cannot count as a repeat.
  int last = -2;
  // With three waypoints and an even draw, 200 calls make a missed waypoint or a run without
  // repeats all but impossible.
  for (int i = 0; i < 200; ++i) {
    patrol->LoadNextWaypoint();
    const int handed = Handed(*patrol);
    ASSERT_GE(handed, 0);
    ASSERT_LE(handed, 2);
    EXPECT_EQ(patrol->GetCurrentWaypointIndex(), handed);
    repeated = repeated || handed == last;
    last = handed;
    seen.insert(handed);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(repeated);
  EXPECT_FALSE(patrol->DoesWaypointPathEnd());
}

TEST_F(PatrolTest, ARouteThatShrinksWhileWalkedGoesOnWithTheWaypointsLeft) {
  struct Case {
    const char* label;
    Command command;
    int callsBefore;  // calls on the full route of four
    std::vector<int> handedAfter;
  };
  // In the loop row the waypoint held is child 2, which is destroyed, so the wrapping call gives
  // none. Then come 0 and 1, waypoint 1 again on the next wrap, and 0. In the ping-pong row the
  // index falls back to 1, the last one left, and the step backward gives 0 before the walk turns
  // again.
  const Case cases[] = {
      // The index stood at 2, past the two waypoints left: the loop wraps instead of running on.
      {"loop", Command::GoThruRouteLoop, 3, {-1, 0, 1, 1, 0}},
      // The index stood at 3 going backward: it goes on from the last waypoint left.
      {"ping-pong", Command::GoThruRoutePingPong, 4, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Transform* route = MakeRoute(4);
    PatrolController* patrol = MakePatroller(route, c.command);
    for (int i = 0; i < c.callsBefore; ++i) patrol->LoadNextWaypoint();
    // Child 3 goes before child 2, since removing 2 first would move the other one down to its
    // index. Immediate destruction makes the child count two before the next call.
    platform::Object::DestroyImmediate(&route->GetChild(3)->gameObject());
    platform::Object::DestroyImmediate(&route->GetChild(2)->gameObject());
    for (size_t call = 0; call < c.handedAfter.size(); ++call) {
      patrol->LoadNextWaypoint();
      EXPECT_EQ(Handed(*patrol), c.handedAfter[call]) << "call " << call;
      // The index must stay within the two waypoints left, and -1 after a wrap passes as well.
      EXPECT_LT(patrol->GetCurrentWaypointIndex(), 2);
    }
  }
}

// The zero vector stands for no waypoint, so a waypoint placed exactly at the world origin is handed
// out but gives no position, and the brain does not send the agent there.
TEST_F(PatrolTest, AWaypointAtTheOriginGivesNoPosition) {
  Transform* route = MakeRoute(2);
  route->GetChild(0)->SetPosition({0, 0, 0});
  PatrolController* patrol = MakePatroller(route, Command::GoThruRouteOnce);
  patrol->LoadNextWaypoint();
  EXPECT_EQ(Handed(*patrol), 0);
  EXPECT_EQ(patrol->GetCurrentWaypointIndex(), 0);
  EXPECT_EQ(patrol->GetCurrentWaypointPosition(), Vector3(0.0f));
  // Moving on shows that the missing position did not hold up the walk: the next waypoint gives x
  // = 2 as usual.
  patrol->LoadNextWaypoint();
  EXPECT_EQ(patrol->GetCurrentWaypointPosition(), Vector3(2, 0, 0));
  EXPECT_EQ(LogCount("{WARNING}{Patrol Controller}"), 0) << AllLogs();
}

TEST_F(PatrolTest, AMissingOrEmptyRouteIsReportedOnce) {
  for (bool withGroup : {false, true}) {
    SCOPED_TRACE(withGroup ? "empty group" : "no group");
    // The log is emptied for each pass, so the count of one belongs to this patroller alone.
    platform::Debug::ClearLines();
    PatrolController* patrol = MakePatroller(withGroup ? MakeRoute(0) : nullptr, Command::GoThruRouteLoop);
    // Four calls meet the same missing route, and the position query adds a fifth chance to warn;
    // one line is expected in all.
    for (int i = 0; i < 4; ++i) patrol->LoadNextWaypoint();
    EXPECT_EQ(patrol->GetCurrentWaypointPosition(), Vector3(0.0f));
    EXPECT_EQ(LogCount("{WARNING}{Patrol Controller}"), 1) << AllLogs();
    EXPECT_EQ(LogCount(withGroup ? "without waypoints" : "no waypoint group"), 1);
  }
}

TEST_F(PatrolTest, TheVisualizerBuildsWaypointsAndDrawsTheRoute) {
  // The route stands away from the origin and is turned, so mixing up local and world positions
  // would show in the waypoints and in the drawn lines.
  GameObject* route = Make("Route", {10, 0, 0});
  route->transform().SetRotation(platform::Quat::Euler({0, 90, 0}));
  auto* vis = route->AddComponent<vandrel::WaypointVisualizer>();
  // The color is set before AddWaypoint so that the new waypoint can be seen to take it over.
  vis->color = platform::Color{1, 0, 0, 1};
  vis->waypointSize = 2.0f;
  vis->AddWaypoint();
  ASSERT_EQ(route->transform().childCount(), 1);
  Transform* first = route->transform().GetChild(0);
  EXPECT_EQ(first->gameObject().name, "Waypoint");
  EXPECT_EQ(first->position(), Vector3(10, 0, 0));
  ASSERT_NE(first->gameObject().GetComponent<vandrel::Waypoint>(), nullptr);
  EXPECT_EQ(first->gameObject().GetComponent<vandrel::Waypoint>()->color, vis->color);
  for (int i = 1; i < 3; ++i) {
    vis->AddWaypoint();
    // Moves the second and third waypoints to x = 11 and 12. With the first at 10 and the extra
    // one at 14, each line has a length and the ends of the closing line can be told apart.
    route->transform().GetChild(i)->SetPosition({10.0f + static_cast<float>(i), 0, 0});
  }
  // A child placed by hand gets a Waypoint when the look is updated.
  Make("Extra", {14, 0, 0})->transform().SetParent(&route->transform());
  vis->waypointSize = 3.0f;
  // Size 3 was set after three waypoints had been made with 2, so this call must change those as
  // well as supply the missing component.
  vis->UpdateWaypointSettings();
  for (Transform* child : route->transform().children()) {
    auto* wp = child->gameObject().GetComponent<vandrel::Waypoint>();
    ASSERT_NE(wp, nullptr);
    EXPECT_EQ(wp->waypointSize, 3.0f);
  }

  struct Case {
    const char* label;
    bool zoom, loop, hide;
    int cubes, lines;
    Vector3 cubeSize;
    // These two default to true, so just the last two rows need to name them.
    bool nodes = true, route = true;  // showWaypointNodes, showRouteInEditor
  };
  // Four waypoints have three links, and the closing line makes four. Without the loop the count
  // is 0, not 3. Zoomed cubes measure 4.5 across, 1.5 times the size of 3, and 600 in height, 200
  // times the size.
  const Case cases[] = {
      {"nodes and a closed route", false, true, false, 4, 4, Vector3(3.0f)},
      {"zoomed nodes", true, true, false, 4, 4, Vector3(4.5f, 600.0f, 4.5f)},
      {"no loop: no line at all", false, false, false, 4, 0, Vector3(3.0f)},
      {"hidden", false, true, true, 0, 0, Vector3(3.0f)},
      {"route only", false, true, false, 0, 4, Vector3(3.0f), false, true},
      {"nodes only", false, true, false, 4, 0, Vector3(3.0f), true, false},
  };
  platform::Gizmos::SetRecording(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    vis->zoomWaypoints = c.zoom;
    vis->drawAsLoop = c.loop;
    vis->hideAllInEditor = c.hide;
    vis->showWaypointNodes = c.nodes;
    vis->showRouteInEditor = c.route;
    // Shapes add up from one draw to the next, so the record is emptied before each one that is
    // counted.
    platform::Gizmos::Clear();
    vis->OnDrawGizmos();
    int cubes = 0, lines = 0;
    for (const platform::GizmoShape& s : platform::Gizmos::Recorded()) {
      if (s.kind == "cube") {
        ++cubes;
        EXPECT_EQ(s.b, c.cubeSize);
      }
      lines += s.kind == "line";
    }
    EXPECT_EQ(cubes, c.cubes);
    EXPECT_EQ(lines, c.lines);
    // The node count follows the waypoints of the route and not what is drawn, so it is 4 even in
    // the hidden case.
    EXPECT_EQ(vis->NodeCount(), 4);
  }
  // The closing line runs from the first waypoint to the last, and only past two waypoints.
  vis->drawAsLoop = true;
  // The last row left the route lines off, so the switches are set again before drawing.
  vis->hideAllInEditor = false;
  vis->showWaypointNodes = true;
  vis->showRouteInEditor = true;
  platform::Gizmos::Clear();
  vis->OnDrawGizmos();
  // The closing line is the last shape drawn, after the nodes and the links, so it can be taken
  // from the end of the record.
  const platform::GizmoShape& closing = platform::Gizmos::Recorded().back();
  EXPECT_LT(platform::Vec3::Distance(closing.a, {10, 0, 0}), 1e-4f);
  EXPECT_LT(platform::Vec3::Distance(closing.b, {14, 0, 0}), 1e-4f);
  platform::Object::DestroyImmediate(&route->transform().GetChild(3)->gameObject());
  platform::Object::DestroyImmediate(&route->transform().GetChild(2)->gameObject());
  platform::Gizmos::Clear();
  vis->OnDrawGizmos();
  int twoNodeLines = 0;
  for (const platform::GizmoShape& s : platform::Gizmos::Recorded()) twoNodeLines += s.kind == "line";
  // With two waypoints a closing line would cover the single link again, so one line is expected
  // although the loop is still on.
  EXPECT_EQ(twoNodeLines, 1);

  platform::Gizmos::Clear();
  // A waypoint draws a sphere for itself, apart from the visualizer's cubes, with a radius of 0.5
  // even though its waypointSize is now 3.
  first->gameObject().GetComponent<vandrel::Waypoint>()->OnDrawGizmos();
  ASSERT_EQ(platform::Gizmos::Recorded().size(), 1u);
  EXPECT_EQ(platform::Gizmos::Recorded()[0].kind, "sphere");
  EXPECT_EQ(platform::Gizmos::Recorded()[0].radius, 0.5f);
  platform::Gizmos::SetRecording(false);
}

}  // namespace
