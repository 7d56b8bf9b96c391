// A whole agent on a small navigation-mesh floor: it sees a real enemy, its one condition group
// decides to chase and face it, and the brain's timers walk it there.

#include <gtest/gtest.h>

#include "agents/brain/brain.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Uses a floor with a baked mesh and real sensing, so the target is found by the agent's own
// modules instead of being written into them.
class BrainChaseTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The mesh is static state that outlives the test's objects; left in place, it would carry
    // over into later tests.
    platform::NavMesh::Clear();
    EngineTest::TearDown();
  }

  static GameObject* Body(const std::string& name, Vector3 feet, const std::string& faction) {
    GameObject* go = platform::GameObject::Create(name);
    go->transform().SetPosition(feet);
    // Raises the capsule's middle 1 unit above the object's origin, so the object's position is
    // where its feet stand.
    go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
    go->AddComponent<vandrel::Identity>()->faction = faction;
    return go;
  }
};

TEST_F(BrainChaseTest, AgentThatSeesAnEnemyChasesAndFacesIt) {
  // Centred at -0.5 with a height of 1, the floor has its top at y = 0, level with both agents'
  // feet; x runs from -20 to 20.
  GameObject* floor = Make("Floor", {0, -0.5f, 0});
  floor->AddComponent<platform::BoxCollider>()->size = {40, 1, 12};
  GameObject* pillar = Make("Pillar", {0, 1, 3});  // off the straight line, so the path is the mesh's
  pillar->AddComponent<platform::BoxCollider>()->size = {2, 2, 2};
  // Baked after floor and pillar but before the two bodies exist, so neither body can leave a mark
  // in the mesh.
  ASSERT_TRUE(platform::NavMesh::Bake());

  GameObject* enemy = Body("Enemy", {12, 0, 0}, "Red");
  GameObject* hunter = Body("Hunter", {-12, 0, 0}, "Blue");
  hunter->SetActive(false);  // configured before its modules first run
  hunter->AddComponent<vandrel::PerformanceCache>();
  auto* move = hunter->AddComponent<vandrel::MovementController>();
  move->pathfindingMethod = vandrel::MovementController::PathfindingMethod::Standard;
  auto* aware = hunter->AddComponent<vandrel::Awareness>();
  aware->enemyFactions = {"Red"};
  auto* targeting = hunter->AddComponent<vandrel::TargetController>();
  auto* brain = hunter->AddComponent<vandrel::Brain>();
  vandrel::AIActions& hunt = brain->AddBlankAction();
  hunt.Name = "Hunt";
  hunt.targetingConditions.TargetInSight = true;
  hunt.engagementActions.doChaseTarget = true;
  hunt.engagementActions.doTurnTowardsEnemy = true;
  hunter->SetActive(true);

  Seconds(4.0f);
  ASSERT_EQ(targeting->currentTarget.get(), enemy);
  EXPECT_TRUE(hunt.active);
  // Measured after 4 seconds, when the walk may already have begun, so it can be less than the
  // initial 24 units.
  const float startGap = platform::Vec3::Distance(hunter->transform().position(), enemy->transform().position());
  Seconds(20.0f);
  const float gap = platform::Vec3::Distance(hunter->transform().position(), enemy->transform().position());
  EXPECT_LT(gap, startGap - 15.0f);
  EXPECT_LE(gap, move->stopDistance + 1.0f);
  EXPECT_TRUE(move->customRotation);
  EXPECT_EQ(move->rotDestination, targeting->currentTargetPoint);
  // A dot product above 0.5 means the hunter faces within 60 degrees of +x, the side where the
  // enemy stands.
  EXPECT_GT(platform::Vec3::Dot(hunter->transform().forward(), platform::Vec3::right), 0.5f);
}

}  // namespace
