#pragma once
// Steps that both ranged attack modules take the same way: where to aim at a target, the attack
// noise, and launching one pooled projectile.

#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/collision.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

namespace ranged {

// Centre of the bounds of the target's collider; its position when it has none.
platform::Vector3 AimPoint(const platform::GameObject& target);

// Alerts every agent with identity and awareness within `distance` of the shooter (and above it),
// except those whose faction the shooter's own awareness counts as friendly. Needs that awareness.
// `hits` is the caller's query buffer, reused from burst to burst.
void SendAttackNoise(const PerformanceCache& cache, float distance, std::vector<platform::RaycastHit>& hits);

// Why a projectile could not be launched; each is reported once per module.
enum LaunchFailure : unsigned { kNoPool = 1u, kNoTemplate = 2u, kPoolEmpty = 4u, kNoShootPosition = 8u };

// Takes `bullet` from the agent's pool at `muzzle`, fills its AttackerInfo with the agent and the
// agent's faction (empty without identity). Null on failure, with the reason in `failure`.
platform::GameObject* Launch(const PerformanceCache* cache, platform::GameObject* bullet,
                             const platform::Transform& muzzle, platform::GameObject& agent, unsigned& failure);

// Logs the warning for `failure` unless `warned` already holds it; adds it to `warned`.
void WarnOnce(unsigned failure, unsigned& warned, const platform::GameObject& agent);

}  // namespace ranged
}  // namespace vandrel
