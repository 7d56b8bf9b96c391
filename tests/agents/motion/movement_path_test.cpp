// The movement controller on a navigation mesh: paths, corners, refusals.

#include <gtest/gtest.h>

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/gizmos.h"
#include "platform/math/math.h"
#include "platform/nav/nav_mesh.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::Vector3;
using vandrel::MovementController;
namespace Vec3 = platform::Vec3;

// Counts the path callbacks by name: BuildAgent stores the bound names in customScriptEvents, so
// the strings here and there must match. The query count lets a test tell a reused path from a
// newly calculated one.
class PathEvents : public platform::Behaviour {
 public:
  int queries = 0, invalid = 0;
  void BindCalls(platform::CallTable& table) override {
    platform::Behaviour::BindCalls(table);
    table.Bind("OnCalc", &PathEvents::OnCalc);
    table.Bind("OnInvalid", &PathEvents::OnInvalid);
  }
  void OnCalc() { ++queries; }
  void OnInvalid() { ++invalid; }
};

// Gives each test its own floor, wall and navigation mesh. BuildAgent is a separate step because
// the tests set speed and stopping values on the controller after it and before the first MoveTo.
class MovementPathTest : public testsupport::EngineTest {
 protected:
  // A 40 x 40 floor with a wall from x = -10 to 10 across z = 5.
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::MakeFloor(40.0f);
    wall = testsupport::MakeWall({-10, 0, 5}, {10, 0, 5}, 2.0f, 1.0f)->GetComponent<platform::BoxCollider>();
    ASSERT_NE(wall, nullptr);
    // The bake has to follow the floor and the wall, because a mesh baked before the wall stood
    // could not lead paths around it.
    ASSERT_TRUE(testsupport::BakeNavMesh());
  }
  void TearDown() override {
    // The mesh is reached through static calls rather than owned by the fixture, so it is cleared
    // here to keep it from reaching the next test.
    platform::NavMesh::Clear();
    EngineTest::TearDown();
  }

  void BuildAgent(Vector3 position) {
    agent = Make("Agent", position);
    agent->AddComponent<vandrel::PerformanceCache>();
    mc = agent->AddComponent<MovementController>();
    mc->pathfindingMethod = MovementController::PathfindingMethod::Standard;
    mc->customScriptEvents.functionOnCalculatePath = "OnCalc";
    mc->customScriptEvents.functionOnPathNotValid = "OnInvalid";
    events = agent->AddComponent<PathEvents>();
    // A new controller can start out move locked, so frames run until the lock lifts, at most 20
    // of them, and a test can give its first order at once.
    for (int i = 0; i < 20 && mc->IsMoveLocked(); ++i) Frames(1);
    ASSERT_FALSE(mc->IsMoveLocked());
  }

  // Compares x and z and leaves height out. The bounds are strict, so a corner lying exactly on a
  // face of the wall counts as outside.
  bool InsideWall(const Vector3& p) const {
    const platform::Bounds b = wall->bounds();
    return p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z;
  }

  Vector3 Position() const { return agent->transform().position(); }

  platform::BoxCollider* wall = nullptr;
  platform::GameObject* agent = nullptr;
  MovementController* mc = nullptr;
  PathEvents* events = nullptr;
};

TEST_F(MovementPathTest, PathAroundAWallIsFollowedCornerByCornerToArrival) {
  BuildAgent({0, 0, 0});
  mc->stopDistance = 0.5f;
  mc->rotateSpeed = 10.0f;
  // The low acceleration spreads the walk over many frames, so single corner changes can be
  // watched.
  mc->acceleration = 0.05f;
  const Vector3 goal{0, 0, 12};
  mc->MoveTo(goal);
  const std::vector<Vector3> corners = mc->GetPathNodes();
  ASSERT_GE(corners.size(), 3u) << "the wall should bend the path";
  // A new path aims at its first corner, while finalNavDest holds the goal as it was asked for,
  // not the last corner on the mesh.
  EXPECT_EQ(mc->destination, corners.front());
  EXPECT_EQ(mc->finalNavDest, goal);
  for (const Vector3& c : corners) EXPECT_FALSE(InsideWall(c));

  int corner = 0;
  for (int i = 0; i < 5000 && !mc->hasArrived; ++i) {
    // The position is taken before the step because the move to the next corner is judged from
    // where the agent stood then; after the frame it may already have moved on.
    const Vector3 before = Position();
    Frames(1);
    if (mc->PathCornerIndex() == corner) continue;
    // One corner at a time, and only once the one before was reached.
    ASSERT_EQ(mc->PathCornerIndex(), corner + 1);
    EXPECT_LE(Vec3::Distance(before, corners[static_cast<size_t>(corner)]), mc->stopDistance);
    corner = mc->PathCornerIndex();
    EXPECT_EQ(mc->destination, corners[static_cast<size_t>(corner)]);
  }
  ASSERT_TRUE(mc->hasArrived);
  EXPECT_EQ(corner, static_cast<int>(corners.size()) - 1);
  EXPECT_LE(Vec3::Distance(Position(), corners.back()), mc->stopDistance);
  // The last corner is compared with a tolerance, since the path ends at a point on the mesh that
  // need not equal the goal.
  EXPECT_LT(Vec3::Distance(corners.back(), goal), 0.3f);
  EXPECT_GT(Position().z, 6.0f);  // got round, to the far side of the wall
  // The whole walk costs one query: going from corner to corner reads the stored path.
  EXPECT_EQ(events->queries, 1);
}

TEST_F(MovementPathTest, CornersInsideTheStopRadiusArePassedOnePerStep) {
  BuildAgent({0, 0, 0});
  // A radius of 50 covers the whole path, so the current corner counts as reached at each step.
  // With four corners the index goes 1, 2, 3 in three steps, and a fourth step is needed to
  // arrive.
  mc->stopDistance = 50.0f;
  mc->MoveTo({0, 0, 12});
  const int last = static_cast<int>(mc->GetPathNodes().size()) - 1;
  ASSERT_GE(last, 2);
  ASSERT_EQ(mc->targetSpeed, 0.0f);  // the idle agent stood on its zero destination
  for (int step = 1; step <= last; ++step) {
    Frames(1);
    EXPECT_EQ(mc->PathCornerIndex(), step);
    EXPECT_FALSE(mc->hasArrived);
    EXPECT_EQ(mc->targetSpeed, mc->topSpeed);
  }
  Frames(1);
  EXPECT_TRUE(mc->hasArrived);
  EXPECT_EQ(mc->targetSpeed, 0.0f);
}

TEST_F(MovementPathTest, NoPathReportsItKeepsTheGoalAndBrakesToAStop) {
  BuildAgent({0, 0, 0});
  mc->MoveTo({0, 0, -15});
  mc->Resume();
  // The speed is set by hand so that the refusal below has something to brake from.
  mc->speed = 2.0f;
  Frames(1);
  const Vector3 goal = mc->finalNavDest;
  const Vector3 corner = mc->destination;
  const std::vector<Vector3> corners = mc->GetPathNodes();

  mc->MoveTo({0, 0, 500});  // far off the mesh
  // A query that finds no path still counts as calculated, so the refused goal raises both
  // counters: two queries, one of them invalid.
  EXPECT_EQ(events->queries, 2);
  EXPECT_EQ(events->invalid, 1);
  EXPECT_FALSE(mc->canMove);
  // The refusal leaves the former goal, corner and node list as they were; what changes is that
  // the agent may no longer move.
  EXPECT_EQ(mc->finalNavDest, goal);
  EXPECT_EQ(mc->destination, corner);
  EXPECT_EQ(mc->GetPathNodes(), corners);
  Frames(4);
  EXPECT_EQ(mc->speed, 0.0f);
  EXPECT_FALSE(mc->isMoving);
}

TEST_F(MovementPathTest, ResumeAfterStopGoesOnFromTheHeldCorner) {
  BuildAgent({0, 0, 0});
  mc->acceleration = 0.5f;
  mc->stopDistance = 0.5f;
  mc->MoveTo({0, 0, 12});
  mc->Resume();  // the chase pattern: the goal stays, no second path
  EXPECT_EQ(events->queries, 1);
  // The agent is taken to corner 2 before stopping, because a Resume that began the path again
  // would then show in the index and the destination.
  for (int i = 0; i < 2000 && mc->PathCornerIndex() < 2; ++i) Frames(1);
  ASSERT_EQ(mc->PathCornerIndex(), 2);
  mc->Stop();
  const Vector3 corner = mc->destination;
  Frames(10);
  mc->Resume();
  EXPECT_EQ(events->queries, 1);
  EXPECT_EQ(mc->destination, corner);
  EXPECT_EQ(mc->PathCornerIndex(), 2);
  EXPECT_TRUE(mc->canMove);
  Frames(5);
  EXPECT_GT(mc->speed, 0.0f);
}

TEST_F(MovementPathTest, ResumeOriginalDestinationDrivesToTheStoredPoint) {
  BuildAgent({0, 0, 0});
  mc->MoveTo({0, 0, -10});
  mc->SetOriginalDestination({8, 0, 12});
  mc->ResumeOriginalDestination();
  // MoveTo accounts for the first query; storing the point and resuming toward it add one more
  // between them.
  EXPECT_EQ(events->queries, 2);
  EXPECT_EQ(mc->finalNavDest, Vector3(8, 0, 12));
  EXPECT_TRUE(mc->canMove);
}

TEST_F(MovementPathTest, NewPathsAreDrawnAsRedLinesWhenAsked) {
  platform::Gizmos::SetRecording(true);
  platform::Gizmos::Clear();
  BuildAgent({0, 0, 0});
  ASSERT_TRUE(mc->PathToDestExists({0, 0, 12}));
  // The path check by itself draws nothing. The same call is repeated with drawPathDebug on, so
  // the shapes recorded later come from that flag.
  EXPECT_TRUE(platform::Gizmos::Recorded().empty());
  mc->drawPathDebug = true;
  ASSERT_TRUE(mc->PathToDestExists({0, 0, 12}));
  const std::vector<Vector3>& corners = mc->GetPathNodes();
  const auto& shapes = platform::Gizmos::Recorded();
  // Lines join neighbouring corners, so four corners give three lines, line i running from corner
  // i to corner i + 1.
  ASSERT_EQ(shapes.size(), corners.size() - 1);
  for (size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i].kind, "line");
    EXPECT_EQ(shapes[i].a, corners[i]);
    EXPECT_EQ(shapes[i].b, corners[i + 1]);
    EXPECT_EQ(shapes[i].color, platform::Color::red());
  }
  // Recording is static state as well, so it is switched off and emptied for the tests that
  // follow.
  platform::Gizmos::SetRecording(false);
  platform::Gizmos::Clear();
}

}  // namespace
