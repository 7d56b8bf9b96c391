#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;
using testsupport::BakeNavMesh;
using testsupport::MakeBox;
using testsupport::MakeFloor;
using testsupport::MakeWall;

class NavMeshTest : public testsupport::EngineTest {
 protected:
  static float Length(const NavMeshPath& p) {
    float sum = 0.0f;
    for (size_t i = 1; i < p.corners.size(); ++i) sum += Vec3::Distance(p.corners[i - 1], p.corners[i]);
    return sum;
  }
};

TEST_F(NavMeshTest, PathGoesAroundAWallWithItsCorners) {
  MakeFloor(30.0f);
  MakeWall({-6, 0, 0}, {6, 0, 0});  // a wall across the middle, open at both ends
  ASSERT_TRUE(BakeNavMesh());

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  // Corners start at the start point on the mesh and end at the goal.
  EXPECT_NEAR(path.corners.front().x, 0.0f, 0.05f);
  EXPECT_NEAR(path.corners.front().z, -5.0f, 0.05f);
  EXPECT_NEAR(path.corners.front().y, 0.0f, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5.0f, 0.05f);
  // The way bends round one end of the wall, so it is longer than the straight line.
  bool pastTheEnd = false;
  for (const Vector3& c : path.corners) pastTheEnd |= std::fabs(c.x) >= 6.0f;
  EXPECT_TRUE(pastTheEnd);
  EXPECT_GT(Length(path), 14.0f);
}

TEST_F(NavMeshTest, UnreachableIslandGivesAPartialPath) {
  MakeFloor(20.0f);
  MakeFloor(6.0f, 0.0f, {30, 0, 0}, "Island");  // ten units of void between them
  ASSERT_TRUE(BakeNavMesh());

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {30, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, 10.5f);  // stops at the main floor's edge nearest the island
  EXPECT_GT(path.corners.back().x, 8.0f);
}

TEST_F(NavMeshTest, AGoalInsideAClosedPenGivesAPathEndingOutsideItsNearestWall) {
  MakeFloor(40.0f);
  // A pen of 7.5 by 5.5 inside, walled all round; its outside walkable edge lies 1 beyond the walls'
  // middle lines (x = +-5, z = +-4).
  MakeWall({4, 0, -3}, {4, 0, 3}, 3.0f, 0.5f, "East");
  MakeWall({-4, 0, -3}, {-4, 0, 3}, 3.0f, 0.5f, "West");
  MakeWall({-4.25f, 0, 3}, {4.25f, 0, 3}, 3.0f, 0.5f, "North");
  MakeWall({-4.25f, 0, -3}, {4.25f, 0, -3}, 3.0f, 0.5f, "South");
  ASSERT_TRUE(BakeNavMesh());

  struct Case {
    Vector3 from, goal, end;
  };
  const Case cases[] = {
      {{-15, 0, 0}, {-3, 0, 0}, {-5, 0, 0}},    // near the west wall, coming from the west
      {{0, 0, 15}, {0, 0, 2.5f}, {0, 0, 4}},    // near the north wall, coming from the north
      {{-12, 0, -10}, {2, 0, -2}, {2, 0, -4}},  // near the south wall, coming round a corner
      {{-15, 0, 14}, {3, 0, 0}, {5, 0, 0}},     // near the east wall, from the far side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "goal " << c.goal.x << ", " << c.goal.z);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.goal, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, c.end.x, 0.3f);
    EXPECT_NEAR(path.corners.back().z, c.end.z, 0.3f);
  }
}

TEST_F(NavMeshTest, InvalidPathsReturnFalseAndClearTheCorners) {
  NavMeshPath path;
  path.corners = {{1, 2, 3}};
  path.status = NavMeshPathStatus::PathComplete;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));  // no mesh yet
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

  MakeFloor(20.0f);
  ASSERT_TRUE(BakeNavMesh());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 50, 0}, NavMesh::AllAreas, path));  // far off the mesh
  EXPECT_FALSE(NavMesh::CalculatePath({nan, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, 0, path));  // no area allowed
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::WalkableArea, path));
}

TEST_F(NavMeshTest, SamplePositionFindsTheMeshWithinTheDistanceOnly) {
  MakeFloor(20.0f);
  ASSERT_TRUE(BakeNavMesh());
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({2, 3, 2}, hit, 5.0f, NavMesh::WalkableArea));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, 2.0f, 0.05f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
  EXPECT_NEAR(hit.distance, 3.0f, 0.3f);

  EXPECT_FALSE(NavMesh::SamplePosition({2, 30, 2}, hit, 5.0f, NavMesh::WalkableArea));
  EXPECT_FALSE(hit.hit);
  EXPECT_EQ(hit.position, (Vector3{2, 30, 2}));  // a failed sample leaves the asked point
  EXPECT_FALSE(NavMesh::SamplePosition({2, 3, 2}, hit, 5.0f, 0));
  EXPECT_FALSE(NavMesh::SamplePosition({2, 3, 2}, hit, -1.0f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({2, 3, 2}, hit, std::numeric_limits<float>::infinity(), NavMesh::AllAreas));
}

TEST_F(NavMeshTest, SamplePositionTakesTheNearestMeshPointInAnyDirection) {
  MakeFloor(30.0f);
  MakeBox({0, 1.9f, 0}, {6, 1, 6}, "Platform");  // its walkable top ends some 2.4 from the centre
  ASSERT_TRUE(BakeNavMesh());
  NavMeshHit hit;
  // The platform's edge lies 2 away at the point's height; the floor straight below lies 2.3 down.
  ASSERT_TRUE(NavMesh::SamplePosition({4.4f, 2.5f, 0}, hit, 3.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 2.5f, 0.2f);
  EXPECT_NEAR(hit.position.x, 2.4f, 0.25f);
  EXPECT_LT(hit.distance, 2.2f);
  // Closer to the floor, the floor wins.
  ASSERT_TRUE(NavMesh::SamplePosition({4.4f, 0.5f, 0}, hit, 3.0f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(hit.position.x, 4.4f, 0.05f);
}

TEST_F(NavMeshTest, BakeUsesOnlyStaticSolidColliders) {
  EXPECT_FALSE(NavMesh::Bake());  // an empty scene has nothing to walk on
  EXPECT_FALSE(NavMesh::HasMesh());
  MakeFloor(10.0f, 0.0f, {0, 0, 0}, "Zone")->GetComponent<Collider>()->isTrigger = true;
  testsupport::AddFloatingBody(MakeFloor(10.0f, 0.0f, {20, 0, 0}, "Raft"));
  EXPECT_FALSE(NavMesh::Bake());
  GameObject* ground = Make("Ground");
  auto* mesh = ground->AddComponent<MeshCollider>();
  mesh->vertices = {{40, 0, -5}, {50, 0, -5}, {50, 0, 5}, {40, 0, 5}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};  // wound downward: still walkable
  ASSERT_TRUE(BakeNavMesh());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({45, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  Engine::Get().Reset();
  EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavMeshTest, BadSettingsAndBrokenCollidersFallBackWithAWarning) {
  MakeFloor(10.0f);
  MakeBox({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1, 1, 1}, "Broken");
  GameObject* ramp = Make("Ramp");
  auto* mesh = ramp->AddComponent<MeshCollider>();
  mesh->vertices = {{20, 0, 0}, {21, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 1}};
  mesh->triangles = {0, 1, 2};
  NavMeshBuildSettings s;
  s.cellSize = 0.0f;
  s.agentHeight = -1.0f;
  EXPECT_TRUE(NavMesh::Bake(s));
  EXPECT_TRUE(Logged("invalid build settings")) << AllLogs();
  EXPECT_TRUE(Logged("\"Broken\" has a non-finite transform and is left out")) << AllLogs();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

}  // namespace

namespace {

using namespace platform;

class NavMeshGeometry : public testsupport::EngineTest {};

TEST_F(NavMeshGeometry, CharactersAndMovedCollidersLeaveNoHoles) {
  testsupport::MakeFloor(20.0f);
  testsupport::MakeCapsuleAgent("Agent", {0, 0, 0});
  GameObject* door = testsupport::MakeBox({5, 1, 0}, {2, 2, 2}, "Door");
  testsupport::MakeBox({-5, 1, 0}, {2, 2, 2}, "Pillar");
  Frames(1);
  door->transform().Translate({0, 0, 5});
  Frames(1);
  ASSERT_TRUE(testsupport::BakeNavMesh());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f, NavMesh::AllAreas));    // the agent stands on the mesh
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.2f, NavMesh::AllAreas));    // the moved door is no wall
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.2f, NavMesh::AllAreas));  // the pillar is

  NavMeshBuildSettings withCapsules;
  withCapsules.includeCapsules = true;
  ASSERT_TRUE(testsupport::BakeNavMesh(withCapsules));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f, NavMesh::AllAreas));
  NavMeshBuildSettings otherLayers;
  otherLayers.layerMask = ~1;  // the floor is on layer 0
  EXPECT_FALSE(NavMesh::Bake(otherLayers));
}

}  // namespace
