#pragma once
// Shoots pooled projectiles from one shoot position at the agent's current target, one shot per
// burst, whenever the targeting module reports that a ranged attack is possible. Not ordered by the
// brain: it watches the targeting module on its own tick.

#include <string>
#include <vector>

#include "agents/combat/burst_cycle.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace platform {
class Transform;
}

namespace vandrel {

class PerformanceCache;

class RangedAttackBasic : public Base {
 public:
  enum class DamageCollisionType : int { Projectile = 0 };

  platform::Ref<PerformanceCache> performanceCache;  // taken at the first run
  platform::Ref<platform::Transform> shootPosition;  // muzzle: where projectiles appear and face
  bool aimCheat = false;                             // turn the shoot position toward the aim point before each shot
  float timeBetweenShots = 0.3f;                     // seconds before the first burst and between bursts
  DamageCollisionType damageCollisionType = DamageCollisionType::Projectile;
  platform::Ref<platform::GameObject> bulletToFire;         // projectile template taken from the pool
  platform::Ref<platform::GameObject> attachedMuzzleFlash;  // shown for each shot
  float muzzleShowTime = 0.5f;
  bool sendNoise = false;  // alert enemies around the agent at each burst start
  float noiseDistance = 30.0f;
  std::string onBeginAttack;  // effect names: burst start, each shot
  std::string onFireOneShot;
  bool sendFunction = false;  // send the two messages below (receiver required)
  std::string functionOnAttack;
  std::string functionOnFireOneShot;

  // Runtime state.
  // The watch -> burst -> shot cycle: its `isFiring` and `shotsFired` (shots of the current burst).
  BurstCycle cycle{{"TK", "StartBurstFireSequence", "FireOneShot"}, {2.0f, 0.1f, 0.1f, 0.1f}};
  platform::Ref<platform::GameObject> lastProjectile;  // taken for the latest shot
  platform::Ref<platform::GameObject> shotTarget;      // the target read for the current shot

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnEnable() override;

  // Starts a burst cycle unless one is under way.
  void ExecuteRangedAttack();
  // Back to idle: cancels everything, then restarts the watch tick (every 0.1 s, first after 2 s).
  void StopRangedAttack();
  void StartBurstFireSequence();
  void FireOneShot();
  void HideMuzzleFlash();
  void SwitchWeaponToProjectile() { damageCollisionType = DamageCollisionType::Projectile; }

  // Scheduled steps.
  void TK();
  void DelayStart();

 public:
  void CheckAuthoredSettings() override;

 private:
  void PlayEffect(const std::string& name);
  void SendFunction(const std::string& name);

  unsigned warned_ = 0;                          // launch failures already reported
  std::vector<platform::RaycastHit> noiseHits_;  // query buffer of the attack noise

 protected:
  void OnModuleDisable() override;
};

}  // namespace vandrel
