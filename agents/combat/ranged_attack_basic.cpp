/*
 * Runs a polled firing loop whose steps are reached by name. The cycle object schedules TK, which
 * reads health and targeting through the module cache and starts or stops firing; a start leads to
 * StartBurstFireSequence and then FireOneShot, which launches one projectile through the shared
 * ranged helpers. The firing state lives in the cycle, so the steps begin, count and stop shots
 * through it. Start has to take the cache before a poll can find a target.
 */
#include "agents/combat/ranged_attack_basic.h"

#include "agents/combat/health.h"
#include "agents/combat/ranged_attack_shared.h"
#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "platform/core/game_object.h"

namespace vandrel {

using platform::GameObject;

namespace {
constexpr int kBurstSize = 1;
}

// These names must match the strings given to Invoke and to the cycle's initializer in the header,
// because scheduled steps are looked up by name.
void RangedAttackBasic::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("TK", &RangedAttackBasic::TK);
  table.Bind("DelayStart", &RangedAttackBasic::DelayStart);
  table.Bind("ExecuteRangedAttack", &RangedAttackBasic::ExecuteRangedAttack);
  table.Bind("StopRangedAttack", &RangedAttackBasic::StopRangedAttack);
  table.Bind("StartBurstFireSequence", &RangedAttackBasic::StartBurstFireSequence);
  table.Bind("FireOneShot", &RangedAttackBasic::FireOneShot);
  table.Bind("HideMuzzleFlash", &RangedAttackBasic::HideMuzzleFlash);
  table.Bind("SwitchWeaponToProjectile", &RangedAttackBasic::SwitchWeaponToProjectile);
}

void RangedAttackBasic::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  HideMuzzleFlash();
  Invoke("DelayStart", 1.0f);
}

void RangedAttackBasic::OnEnable() { cycle.Watch(*this); }

void RangedAttackBasic::OnModuleDisable() { HideMuzzleFlash(); }

// Runs one second after Start. Attack noise needs the agent's own awareness, so without it
// sendNoise is switched off and StartBurstFireSequence skips the noise step.
void RangedAttackBasic::DelayStart() {
  if (performanceCache && performanceCache->senses()) return;
  LogWarning(
      "Ranged Attack Controller",
      "Your AI object " + gameObject().name +
          " does not have AWARENESS component attached. Sight, Noise emission and faction sensors will not work!");
  sendNoise = false;
}

void RangedAttackBasic::TK() {
  PerformanceCache* cache = performanceCache.get();
  Health* health = cache ? cache->healthMod.get() : nullptr;
  // Death stops the module for good (until it is enabled again).
  if (health && !health->alive) {
    CancelInvoke();
    return;
  }
  // A health module switched off with the agent (frozen, culled) only holds the fire: the watch
  // goes on, so the agent shoots again once it is back.
  if (health && !health->enabled()) {
    if (cycle.isFiring) StopRangedAttack();
    return;
  }
  // Without a health module neither check above applies. Without a cache or targeting module there
  // is nothing to shoot at, which ends a cycle under way.
  const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
  if (targeting && targeting->CanRangedAttack()) ExecuteRangedAttack();
  else if (cycle.isFiring) StopRangedAttack();
}

void RangedAttackBasic::ExecuteRangedAttack() { cycle.Begin(*this, timeBetweenShots); }

void RangedAttackBasic::StopRangedAttack() {
  cycle.Stop(*this);
  // Stopping the cycle cancels the scheduled hide too, so the flash must be put out here or it
  // would stay lit.
  HideMuzzleFlash();
}

void RangedAttackBasic::StartBurstFireSequence() {
  PlayEffect(onBeginAttack);
  SendFunction(functionOnAttack);
  cycle.StartBurst(*this);
  if (sendNoise && performanceCache) ranged::SendAttackNoise(*performanceCache, noiseDistance, noiseHits_);
}

void RangedAttackBasic::FireOneShot() {
  // With a burst size of 1, the first call finds shotsFired at 0 and fires; CountShot makes it 1,
  // so the next call ends the burst here without a shot.
  if (cycle.EndBurstIfDone(*this, kBurstSize, timeBetweenShots)) return;
  PerformanceCache* cache = performanceCache.get();
  const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
  shotTarget = targeting ? targeting->CurrentTarget() : nullptr;
  if (!shotTarget) return;
  if (attachedMuzzleFlash) {
    attachedMuzzleFlash->SetActive(true);
    Invoke("HideMuzzleFlash", muzzleShowTime);
  }
  PlayEffect(onFireOneShot);
  SendFunction(functionOnFireOneShot);

  if (!shootPosition) {
    ranged::WarnOnce(ranged::kNoShootPosition, warned_, gameObject());
    return;
  }
  if (aimCheat) {
    const platform::Vector3 aim = ranged::AimPoint(*shotTarget);
    // From the muzzle, not the agent's feet: a line parallel to feet-to-target passes over the
    // target by the muzzle's height and never hits.
    shootPosition->SetRotation(platform::Quat::LookRotation(aim - shootPosition->position()));
  }
  unsigned failure = 0;
  GameObject* projectile = ranged::Launch(cache, bulletToFire.get(), *shootPosition, gameObject(), failure);
  if (!projectile) {
    ranged::WarnOnce(failure, warned_, gameObject());
    return;
  }
  lastProjectile = projectile;
  // Only a launched projectile counts. The returns above leave shotsFired as it was, so a missing
  // target, muzzle or projectile does not use up the burst.
  cycle.CountShot();
}

void RangedAttackBasic::HideMuzzleFlash() {
  if (attachedMuzzleFlash) attachedMuzzleFlash->SetActive(false);
}

void RangedAttackBasic::PlayEffect(const std::string& name) {
  if (performanceCache) performanceCache->PlayEffect(name);
}

void RangedAttackBasic::SendFunction(const std::string& name) {
  if (!sendFunction || name.empty()) return;
  gameObject().SendMessage(name);
}

void RangedAttackBasic::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Ranged Attack")
      .Number("timeBetweenShots", &RangedAttackBasic::timeBetweenShots)
      .Number("muzzleShowTime", &RangedAttackBasic::muzzleShowTime)
      .Number("noiseDistance", &RangedAttackBasic::noiseDistance)
      .Choice("damageCollisionType", &RangedAttackBasic::damageCollisionType, 1);
}

}  // namespace vandrel
