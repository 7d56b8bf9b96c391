/*
 * Holds the stateless helpers behind a ranged shot: picking the aim point, spreading the attack
 * noise, launching a pooled projectile and reporting why a launch failed. Launch hands back a
 * failure bit, which the caller passes to WarnOnce together with its own mask of bits already
 * reported.
 */
#include "agents/combat/ranged_attack_shared.h"

#include "agents/core/log.h"
#include "agents/core/noise_alert.h"
#include "agents/core/performance_cache.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel::ranged {

using platform::GameObject;
using platform::Vector3;

// The collider centre is preferred because an object's position may lie at its feet, where a shot
// would go low.
Vector3 AimPoint(const GameObject& target) {
  if (const auto* col = target.GetComponent<platform::Collider>()) return col->bounds().center;
  return target.transform().position();
}

void SendAttackNoise(const PerformanceCache& cache, float distance, std::vector<platform::RaycastHit>& hits) {
  const AgentSenses* own = cache.senses();
  if (!own || !cache.transform_cache) return;
  AlertListeners(*own, cache.transform_cache->position(), distance, hits);
}

GameObject* Launch(const PerformanceCache* cache, GameObject* bullet, const platform::Transform& muzzle,
                   GameObject& agent, unsigned& failure) {
  PooledObjects* pool = cache ? cache->objectPool.get() : nullptr;
  if (!pool) {
    failure = kNoPool;
    return nullptr;
  }
  if (!bullet) {
    failure = kNoTemplate;
    return nullptr;
  }
  GameObject* projectile = pool->GetObject(bullet, muzzle.position(), muzzle.rotation());
  if (!projectile) {
    failure = kPoolEmpty;
    return nullptr;
  }
  // The record is optional: a projectile without one is still launched, but carries no attacker or
  // faction. The cache cannot be null here, since the pool came from it.
  if (LaunchRecord* info = projectile->GetComponent<LaunchRecord>()) {
    const AgentFaction* identity = cache->faction();
    info->SetLauncher(&agent, identity ? identity->Faction() : std::string());
  }
  return projectile;
}

void WarnOnce(unsigned failure, unsigned& warned, const GameObject& agent) {
  // Each failure is one bit. With warned at 1 and failure 4, the test gives 0, the warning is
  // logged and warned becomes 5; the next failure 4 is silent.
  if (failure == 0 || (warned & failure)) return;
  warned |= failure;
  const std::string who = "Your AI object " + agent.name;
  switch (failure) {
    case kNoPool:
      LogWarning("Ranged Attack Controller",
                 who + " has no OBJECT POOL to take projectiles from. No projectile is fired.");
      break;
    case kNoTemplate:
      LogWarning("Ranged Attack Controller", who + " has no projectile to fire set. No projectile is fired.");
      break;
    case kPoolEmpty:
      LogWarning("Ranged Attack Controller", who + " got no projectile from the object pool. Is it in a pool slot?");
      break;
    case kNoShootPosition:
      LogWarning("Ranged Attack Controller", who + " has an empty shoot position. Shots from it are skipped.");
      break;
    default: break;
  }
}

}  // namespace vandrel::ranged
