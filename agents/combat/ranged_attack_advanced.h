#pragma once
// Fires bursts from several shoot positions at the agent's current target: pooled projectiles or
// instant hits along a ray, optionally bending the spine toward the target. Watches the targeting
// module on its own tick and switches a basic ranged attack on the same agent off.

#include <memory>
#include <string>
#include <vector>

#include "agents/combat/burst_cycle.h"
#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace platform {
class AudioSource;
struct AudioClip;
class Transform;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

class RangedAttackAdvanced : public Base {
 public:
  enum class DamageCollisionType : int { Projectile = 0, InstantHit = 1 };

  platform::Ref<PerformanceCache> performanceCache;                // taken at the first run
  SideRef<AgentAim> proceduralAnimator;                            // taken at the first run
  platform::Ref<platform::AudioSource> audioSource;                // the agent's, taken in DelayStart
  std::vector<platform::Ref<platform::Transform>> shootPositions;  // muzzles, fired in order
  bool aimCheat = false;        // turn each shoot position toward the aim point before a shot
  float inaccuracyMod = 0.02f;  // spread drawn for each axis of the aim point; the shot does not use it
  bool enableProceduralAnimations = false;
  float timeBetweenShots = 0.3f;  // seconds before the first burst and between bursts
  int shotsPerBurst = 1;
  DamageCollisionType damageCollisionType = DamageCollisionType::Projectile;
  platform::Ref<platform::GameObject> bulletToFire;  // projectile template taken from the pool
  float hitscanDistance = 100.0f;                    // world units
  float hitscanMinDamage = 15.0f;
  float hitscanMaxDamage = 15.0f;
  platform::Ref<platform::GameObject> hitscanOnHitEffect;  // template created at the hit point
  std::shared_ptr<platform::AudioClip> hitscanSoundClip;
  std::string onHitFunctionName;  // message (no receiver required) for struck objects without health
  platform::Ref<platform::GameObject> attachedMuzzleFlash;
  float muzzleShowTime = 0.5f;
  bool sendNoise = false;
  float noiseDistance = 30.0f;
  std::string onBeginAttack;
  std::string onFireOneShot;
  bool sendFunction = false;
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

  // Hands the target to the procedural animator (when enabled), then starts a burst cycle unless
  // one is under way.
  void ExecuteRangedAttack();
  void StopRangedAttack();
  void StartBurstFireSequence();
  // One shot from every shoot position; counts one.
  void FireOneShot();
  void HideMuzzleFlash();
  void SwitchWeaponToProjectile() { damageCollisionType = DamageCollisionType::Projectile; }
  void SwitchWeaponToHitscan() { damageCollisionType = DamageCollisionType::InstantHit; }

  // Scheduled steps.
  void TK();
  void DelayStart();

 public:
  void CheckAuthoredSettings() override;

 private:
  void PlayEffect(const std::string& name);
  void SendFunction(const std::string& name);
  void ShowMuzzleFlash();
  void FireInstantHit(const platform::Transform& muzzle);
  bool FireProjectile(const platform::Transform& muzzle);

  unsigned warned_ = 0;                          // launch failures already reported
  std::vector<platform::RaycastHit> noiseHits_;  // query buffer of the attack noise

 protected:
  void OnModuleDisable() override;
};

}  // namespace vandrel
