/*
 * Assembles the bullet template from a trigger sphere, a kinematic body, a projectile that carries
 * the speed, and an impact component that carries the damage, the message name and the lifetime.
 */
#include "game/scenes/bullet_template.h"

#include "agents/combat/damage_on_impact.h"
#include "agents/combat/projectile.h"
#include "agents/sense/attacker_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace game {

namespace {
constexpr float kRadius = 0.08f;        // world units
constexpr float kSpeed = 40.0f;         // world units per second
// At 40 units per second, 2 s lets a bullet that hits nothing cover about 80 world units.
constexpr float kSecondsInPlay = 2.0f;  // a miss comes back after its range
}  // namespace

platform::GameObject* MakeBulletTemplate(const std::string& name, float damage, const std::string& onHitFunctionName) {
  platform::GameObject* t = platform::GameObject::CreateTemplate(name);
  auto* col = t->AddComponent<platform::SphereCollider>();
  col->radius = kRadius;
  col->isTrigger = true;
  auto* rb = t->AddComponent<platform::Rigidbody>();
  // Kinematic and without gravity, so the body neither falls nor gets pushed off its line.
  rb->isKinematic = true;
  rb->useGravity = false;
  t->AddComponent<vandrel::AttackerInfo>();
  t->AddComponent<vandrel::Projectile>()->bulletForce = kSpeed;
  auto* impact = t->AddComponent<vandrel::DamageOnImpact>();
  impact->damage = damage;
  impact->onHitFunctionName = onHitFunctionName;
  impact->destroyOnImpact = true;
  impact->autoDestroy = true;
  impact->secondsToSelfDestruct = kSecondsInPlay;
  return t;
}

}  // namespace game
