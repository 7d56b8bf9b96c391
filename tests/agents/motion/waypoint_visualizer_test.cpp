/*
 * Checks how a route object creates and configures its waypoint children and what it draws for
 * them. Drawing is tested through the global gizmo recorder: the fixture turns it on and empties
 * it, a test calls OnDrawGizmos directly, and the recorded shapes are counted by kind and
 * compared. The recorder keeps adding shapes, so it has to be cleared before each draw that is
 * counted.
 */
#include "agents/motion/waypoint_visualizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/motion/waypoint.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class WaypointVisualizerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Gizmos::SetRecording(true);
    platform::Gizmos::Clear();
  }
  void TearDown() override {
    // Recorder state outlives the test's objects, so it is emptied and switched off for whichever
    // test runs next.
    platform::Gizmos::Clear();
    platform::Gizmos::SetRecording(false);
    EngineTest::TearDown();
  }
  static int Count(const std::string& kind) {
    int n = 0;
    for (const platform::GizmoShape& s : platform::Gizmos::Recorded()) n += s.kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(WaypointVisualizerTest, AddWaypointBuildsTheRouteWithTheVisualizersLook) {
  GameObject* route = Make("Route", {4, 0, 4});
  // Moved and turned away from the defaults, so that the checks below show a new waypoint sitting
  // at the route's position with no rotation of its own relative to it.
  route->transform().SetEulerAngles({0, 90, 0});
  auto* v = route->AddComponent<vandrel::WaypointVisualizer>();
  v->color = platform::Color::red();
  v->waypointSize = 3.0f;
  v->AddWaypoint();
  v->AddWaypoint();
  ASSERT_EQ(route->transform().childCount(), 2);
  platform::Transform* last = route->transform().GetChild(1);
  EXPECT_EQ(last->gameObject().name, "Waypoint");
  EXPECT_EQ(last->position(), Vector3(4, 0, 4));
  EXPECT_EQ(last->localRotation(), platform::Quat::identity);
  auto* w = last->gameObject().GetComponent<vandrel::Waypoint>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->color, platform::Color::red());
  EXPECT_EQ(w->waypointSize, 3.0f);

  // Settings pass on to every child, and children without a Waypoint get one.
  GameObject* plain = Make("Plain");
  plain->transform().SetParent(&route->transform());
  // Changed after the children exist: the two waypoints made in red and size 3 must be
  // overwritten, and the plain child must gain the component, so the loop below covers three
  // children.
  v->color = platform::Color::green();
  v->waypointSize = 1.0f;
  v->UpdateWaypointSettings();
  for (platform::Transform* child : route->transform().children()) {
    auto* each = child->gameObject().GetComponent<vandrel::Waypoint>();
    ASSERT_NE(each, nullptr) << child->gameObject().name;
    EXPECT_EQ(each->color, platform::Color::green());
    EXPECT_EQ(each->waypointSize, 1.0f);
  }
}

TEST_F(WaypointVisualizerTest, TheRouteIsDrawnByItsFlags) {
  struct Row {
    const char* label;
    int nodes;
    bool hide, showNodes, showRoute, zoom, loop;
    int cubes, lines;
    Vector3 cubeSize;
  };
  const std::vector<Row> rows = {
      {"all on, three: two legs and the closing line", 3, false, true, true, false, true, 3, 3, {2, 2, 2}},
      {"two waypoints: no closing line", 2, false, true, true, false, true, 2, 1, {2, 2, 2}},
      {"zoomed cubes", 2, false, true, true, true, true, 2, 1, {3, 400, 3}},
      {"drawAsLoop off: no line at all", 3, false, true, true, false, false, 3, 0, {2, 2, 2}},
      {"route off", 3, false, true, false, false, true, 3, 0, {2, 2, 2}},
      {"nodes off", 3, false, false, true, false, true, 0, 3, {0, 0, 0}},
      {"hidden", 3, true, true, true, false, true, 0, 0, {0, 0, 0}},
      {"no waypoints", 0, false, true, true, false, true, 0, 0, {0, 0, 0}},
  };
  for (const Row& r : rows) {
    // Drops the previous row's shapes, which would otherwise add to this row's counts.
    platform::Gizmos::Clear();
    GameObject* route = Make(r.label);
    auto* v = route->AddComponent<vandrel::WaypointVisualizer>();
    for (int i = 0; i < r.nodes; ++i) {
      GameObject* node = Make("Node", {static_cast<float>(i) * 5.0f, 0, 1});
      node->transform().SetParent(&route->transform());
    }
    v->hideAllInEditor = r.hide;
    v->showWaypointNodes = r.showNodes;
    v->showRouteInEditor = r.showRoute;
    v->zoomWaypoints = r.zoom;
    v->drawAsLoop = r.loop;
    v->OnDrawGizmos();
    // The count ignores the display flags: the hidden row still reports 3 nodes.
    EXPECT_EQ(v->NodeCount(), r.nodes) << r.label;
    EXPECT_EQ(Count("cube"), r.cubes) << r.label;
    EXPECT_EQ(Count("line"), r.lines) << r.label;
    for (const platform::GizmoShape& s : platform::Gizmos::Recorded()) {
      EXPECT_EQ(s.color, v->color) << r.label;
      // Cube sizes are compared only when a cube was recorded, so the zero sizes in rows without
      // cubes are never used.
      if (s.kind == "cube") { EXPECT_EQ(s.b, r.cubeSize) << r.label; }
    }
    if (r.lines == 3) {  // the closing line runs from the first waypoint to the last
      // Taking the last shape also fixes the order: the closing line has to be drawn after the
      // legs and the cubes.
      const platform::GizmoShape& closing = platform::Gizmos::Recorded().back();
      EXPECT_EQ(closing.a, Vector3(0, 0, 1)) << r.label;
      EXPECT_EQ(closing.b, Vector3(10, 0, 1)) << r.label;
    }
  }

  platform::Gizmos::Clear();
  // Nothing is configured on this marker, so the radius and colour below are the component's
  // defaults.
  auto* w = Make("Marker", {1, 2, 3})->AddComponent<vandrel::Waypoint>();
  w->OnDrawGizmos();
  ASSERT_EQ(platform::Gizmos::Recorded().size(), 1u);
  const platform::GizmoShape& s = platform::Gizmos::Recorded().front();
  EXPECT_EQ(s.kind, "sphere");
  EXPECT_EQ(s.a, Vector3(1, 2, 3));
  EXPECT_EQ(s.radius, 0.5f);
  EXPECT_EQ(s.color, platform::Color::yellow());
}

}  // namespace
