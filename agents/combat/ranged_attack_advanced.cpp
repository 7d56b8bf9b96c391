/*
 * Fires bursts at the current target, as instant ray hits or launched projectiles. `TK` polls
 * health and targeting and either stops the firing or asks `ExecuteRangedAttack` to begin;
 * `StartBurstFireSequence` announces a burst, and each `FireOneShot` fires once from every shoot
 * position. The shared `cycle` holds the firing state and the shot count, so starting, counting
 * and stopping must go through it. The muzzle flash runs on its own timer beside the burst.
 */
#include "agents/combat/ranged_attack_advanced.h"

#include "agents/combat/health.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/combat/ranged_attack_shared.h"
#include "agents/core/authored_settings.h"
#include "agents/core/performance_cache.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"

namespace vandrel {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

// These strings are what scheduled calls look up, including "DelayStart" and "HideMuzzleFlash"
// below; renaming one side alone breaks the call.
void RangedAttackAdvanced::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("TK", &RangedAttackAdvanced::TK);
  table.Bind("DelayStart", &RangedAttackAdvanced::DelayStart);
  table.Bind("ExecuteRangedAttack", &RangedAttackAdvanced::ExecuteRangedAttack);
  table.Bind("StopRangedAttack", &RangedAttackAdvanced::StopRangedAttack);
  table.Bind("StartBurstFireSequence", &RangedAttackAdvanced::StartBurstFireSequence);
  table.Bind("FireOneShot", &RangedAttackAdvanced::FireOneShot);
  table.Bind("HideMuzzleFlash", &RangedAttackAdvanced::HideMuzzleFlash);
  table.Bind("SwitchWeaponToProjectile", &RangedAttackAdvanced::SwitchWeaponToProjectile);
  table.Bind("SwitchWeaponToHitscan", &RangedAttackAdvanced::SwitchWeaponToHitscan);
}

void RangedAttackAdvanced::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  proceduralAnimator = GetComponent<AgentAim>();
  // Hides a flash object that was left visible in the authored scene.
  HideMuzzleFlash();
  Invoke("DelayStart", 1.0f);
}

// Watching starts at each enable, so it also resumes after the module was switched off. `TK` may
// run before the cache is set; it then finds no targeting and does nothing.
void RangedAttackAdvanced::OnEnable() { cycle.Watch(*this); }

// A flash showing at that moment must not stay visible while the module is off.
void RangedAttackAdvanced::OnModuleDisable() { HideMuzzleFlash(); }

void RangedAttackAdvanced::DelayStart() {
  audioSource = GetComponent<platform::AudioSource>();
  // Only one ranged module may fire for the agent, so the basic one gives way to this one.
  if (auto* basic = GetComponent<RangedAttackBasic>()) basic->SetEnabled(false);
  // Without senses the noise is turned off for good, which spares each burst the check.
  if (!performanceCache || !performanceCache->senses()) sendNoise = false;
}

void RangedAttackAdvanced::TK() {
  PerformanceCache* cache = performanceCache.get();
  Health* health = cache ? cache->healthMod.get() : nullptr;
  const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
  // An agent without a health module counts as living, while a disabled one counts as dead.
  const bool dead = health && (!health->alive || !health->enabled());
  if (dead || !targeting || !ModuleOf(targeting)->enabled()) {
    // With no firing under way there is nothing to undo, so the aim is not released again at every
    // poll.
    if (!cycle.isFiring) return;
    if (enableProceduralAnimations && proceduralAnimator) proceduralAnimator->ReleaseTarget();
    StopRangedAttack();
    return;
  }
  // A negative answer only keeps a new attack from beginning; it does not break off a burst
  // already running.
  if (targeting->CanRangedAttack()) ExecuteRangedAttack();
}

void RangedAttackAdvanced::ExecuteRangedAttack() {
  if (enableProceduralAnimations && proceduralAnimator) {
    PerformanceCache* cache = performanceCache.get();
    const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
    GameObject* target = targeting ? targeting->CurrentTarget() : nullptr;
    // With no current target the aim is given null rather than left on the previous one.
    proceduralAnimator->SetNewTarget(target ? &target->transform() : nullptr);
  }
  cycle.Begin(*this, timeBetweenShots);
}

void RangedAttackAdvanced::StopRangedAttack() {
  cycle.Stop(*this);
  // Hidden directly, so that the flash does not outlast the stop by the rest of `muzzleShowTime`.
  HideMuzzleFlash();
}

void RangedAttackAdvanced::StartBurstFireSequence() {
  // This effect, this message and the noise come once per burst; `FireOneShot` has its own pair
  // for each shot.
  PlayEffect(onBeginAttack);
  SendFunction(functionOnAttack);
  cycle.StartBurst(*this);
  if (sendNoise && performanceCache) ranged::SendAttackNoise(*performanceCache, noiseDistance, noiseHits_);
}

void RangedAttackAdvanced::FireOneShot() {
  // The end of the burst is tested before firing, so the call that ends it fires nothing.
  if (cycle.EndBurstIfDone(*this, shotsPerBurst, timeBetweenShots)) return;
  PerformanceCache* cache = performanceCache.get();
  const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
  // Read anew for every shot, so a burst follows a change of target. With no target the method
  // leaves before `CountShot`, and the attempt does not use up one of `shotsPerBurst`.
  shotTarget = targeting ? targeting->CurrentTarget() : nullptr;
  if (!shotTarget) return;
  PlayEffect(onFireOneShot);
  SendFunction(functionOnFireOneShot);

  // One shot is a salvo from all positions but is counted once: two muzzles and three shots per
  // burst give six rounds. An empty entry is reported and skipped, and the others still fire.
  for (const platform::Ref<Transform>& muzzleRef : shootPositions) {
    ShowMuzzleFlash();
    if (!muzzleRef) {
      ranged::WarnOnce(ranged::kNoShootPosition, warned_, gameObject());
      continue;
    }
    Transform& muzzle = *muzzleRef;
    // Turns the muzzle transform itself, so both the ray and the projectile take the new direction
    // from it.
    if (aimCheat) muzzle.LookAt(ranged::AimPoint(*shotTarget));
    // Drawn for every shoot position; the spread does not reach the shot.
    platform::Random::Range(-inaccuracyMod, inaccuracyMod);
    platform::Random::Range(-inaccuracyMod, inaccuracyMod);
    platform::Random::Range(-inaccuracyMod, inaccuracyMod);
    // A failed launch leaves the method at once: the remaining muzzles do not fire and the shot is
    // not counted. A ray that hits nothing still counts.
    if (damageCollisionType == DamageCollisionType::InstantHit) FireInstantHit(muzzle);
    else if (!FireProjectile(muzzle)) return;
  }
  cycle.CountShot();
}

void RangedAttackAdvanced::ShowMuzzleFlash() {
  // Drops the hide left from the previous flash. With a show time of 0.1 s and flashes 0.08 s
  // apart, the old timer would otherwise cut the second flash off after 0.02 s.
  CancelInvoke("HideMuzzleFlash");
  if (!attachedMuzzleFlash) return;
  attachedMuzzleFlash->SetActive(true);
  Invoke("HideMuzzleFlash", muzzleShowTime);
}

void RangedAttackAdvanced::FireInstantHit(const Transform& muzzle) {
  platform::RaycastHit hit;
  // A miss within `hitscanDistance` ends here, without sound, effect or damage.
  if (!platform::Physics::Raycast(muzzle.position(), muzzle.forward(), hit, hitscanDistance)) return;
  if (hitscanSoundClip && audioSource) audioSource->PlayOneShot(hitscanSoundClip);
  if (hitscanOnHitEffect) GameObject::Instantiate(*hitscanOnHitEffect, hit.point, platform::Quat::identity);
  // Equal bounds give a fixed damage without drawing a random number.
  const float amount = hitscanMinDamage == hitscanMaxDamage
                           ? hitscanMinDamage
                           : platform::Random::Range(hitscanMinDamage, hitscanMaxDamage);
  if (!hit.transform) return;
  GameObject& struck = hit.transform->gameObject();
  // Only a Health on the struck object itself counts; parents are not searched. It receives this
  // agent as the attacker, and the authored message is then not sent. Objects without a Health get
  // the message, with the same amount.
  if (Health* health = struck.GetComponent<Health>()) {
    health->TakeDamageWithData(amount, &gameObject());
    return;
  }
  if (onHitFunctionName.empty()) return;
  platform::Debug::Log("send dmg fn to: " + struck.name);
  struck.SendMessage(onHitFunctionName, amount, platform::SendMessageOptions::DontRequireReceiver);
}

bool RangedAttackAdvanced::FireProjectile(const Transform& muzzle) {
  // `Launch` reports its reason here when it returns null. `warned_` is shared with the warning
  // for an empty shoot position, so both kinds keep their record in one place.
  unsigned failure = 0;
  GameObject* projectile = ranged::Launch(performanceCache.get(), bulletToFire.get(), muzzle, gameObject(), failure);
  if (!projectile) {
    ranged::WarnOnce(failure, warned_, gameObject());
    return false;
  }
  lastProjectile = projectile;
  return true;
}

void RangedAttackAdvanced::HideMuzzleFlash() {
  if (attachedMuzzleFlash) attachedMuzzleFlash->SetActive(false);
}

void RangedAttackAdvanced::PlayEffect(const std::string& name) {
  if (performanceCache) performanceCache->PlayEffect(name);
}

void RangedAttackAdvanced::SendFunction(const std::string& name) {
  // Both conditions must hold: the switch silences every authored message of this module, and an
  // empty name silences just its own.
  if (!sendFunction || name.empty()) return;
  gameObject().SendMessage(name);
}

void RangedAttackAdvanced::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Ranged Attack")
      .Number("timeBetweenShots", &RangedAttackAdvanced::timeBetweenShots)
      .Number("inaccuracyMod", &RangedAttackAdvanced::inaccuracyMod)
      .Number("hitscanDistance", &RangedAttackAdvanced::hitscanDistance)
      .Number("hitscanMinDamage", &RangedAttackAdvanced::hitscanMinDamage)
      .Number("hitscanMaxDamage", &RangedAttackAdvanced::hitscanMaxDamage)
      .Number("muzzleShowTime", &RangedAttackAdvanced::muzzleShowTime)
      .Number("noiseDistance", &RangedAttackAdvanced::noiseDistance)
      .Choice("damageCollisionType", &RangedAttackAdvanced::damageCollisionType, 2);
}

}  // namespace vandrel
