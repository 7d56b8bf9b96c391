// The kit's damage travels as named messages, so the framework's agents and the kit's combatants
// can hurt each other once a level author names the receiving message.

#include <gtest/gtest.h>

#include "agents/combat/damage_on_impact.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/sense/attacker_info.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/weapon.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;

class FrameworkDamageTest : public testsupport::EngineTest {};

TEST_F(FrameworkDamageTest, PlayerWeaponNamingTheFrameworkMessageHurtsAnAgent) {
  auto agent = testsupport::MakeCapsuleAgent("Agent", {0, 0, 10});
  agent.object->AddComponent<vandrel::PerformanceCache>();
  agent.object->AddComponent<vandrel::EffectsBuilder>();
  auto* health = agent.object->AddComponent<vandrel::Health>();
  auto* rifle = Make("Rifle", {0, 1, 0})->AddComponent<platform::Weapon>();
  rifle->damage = 30.0f;
  rifle->damageMessage = "TakeDamage";
  Frames(1);
  ASSERT_TRUE(rifle->Fire());
  EXPECT_FLOAT_EQ(health->health, 70.0f);
}

TEST_F(FrameworkDamageTest, AgentProjectileNamingTheKitMessageHurtsThePlayer) {
  // An agent's pooled projectile, flying along +z, sends its authored hit message to a struck object
  // without a health module: the kit's player.
  GameObject* bullet = GameObject::CreateTemplate("Bullet");
  auto* col = bullet->AddComponent<platform::SphereCollider>();
  col->radius = 0.1f;
  col->isTrigger = true;
  auto* rb = bullet->AddComponent<platform::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  bullet->AddComponent<vandrel::AttackerInfo>();
  bullet->AddComponent<vandrel::Projectile>()->bulletForce = 25.0f;
  auto* impact = bullet->AddComponent<vandrel::DamageOnImpact>();
  impact->destroyOnImpact = true;
  impact->onHitFunctionName = "ApplyDamage";
  auto* pool = Make("Object Pool")->AddComponent<vandrel::ObjectPool>();
  vandrel::ObjectPool::ObjectsToPool slot;
  slot.PoolObject = bullet;
  slot.AmountToPool = 1;
  pool->objectsToPool.push_back(slot);

  auto player = testsupport::MakeCapsuleAgent("Player", {0, 0, 10});
  auto* controller = player.object->AddComponent<platform::FPSPlayer>();
  Frames(1);
  ASSERT_NE(pool->GetObject(bullet, {0, 1, 0}, platform::Quat::identity), nullptr);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(controller->hitPoints, 100.0f - impact->damage);
}

}  // namespace
