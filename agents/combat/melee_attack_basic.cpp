/*
 * Turns the targeting module's yes or no into attack phases. `Start` resolves and arms the
 * weapons, then starts the watch that runs `TK`; `TK` compares the answer with `isAttacking` and
 * calls `StartPhase` or `EndPhase` only when the two differ. During a phase two independent timers
 * run, one that switches the weapons' damage on and one that repeats `DoMeleeAttack`. The attack
 * itself deals no damage: that happens in the weapons, on contact, while their `damageEnabled` is
 * set.
 */
#include "agents/combat/melee_attack_basic.h"

#include "agents/combat/melee_weapon.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "platform/core/game_object.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "MeleeAttack";
}

// Scheduled calls are found by these strings, so a name here must stay the same as the one given
// to `Invoke`, `InvokeRepeating` or `watch_`.
void MeleeAttackBasic::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("TK", &MeleeAttackBasic::TK);
  table.Bind("DoMeleeAttack", &MeleeAttackBasic::DoMeleeAttack);
  table.Bind("EnableMeleeWeaponDamage", &MeleeAttackBasic::EnableMeleeWeaponDamage);
  table.Bind("DisableMeleeWeaponDamage", &MeleeAttackBasic::DisableMeleeWeaponDamage);
  table.Bind("UpdateAllWeapons", &MeleeAttackBasic::UpdateAllWeapons);
}

void MeleeAttackBasic::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  if (!meleeWeaponModel) {
    LogWarning(kTag, "Your AI model '" + gameObject().name +
                         "' does not have a Melee weapon! Please insert attached melee model into Melee Attack "
                         "component. You may also disable or delete this component if you don't want melee attack.");
  } else {
    meleeWeapon = meleeWeaponModel->GetComponent<MeleeWeapon>();
    if (!meleeWeapon)
      LogWarning(kTag,
                 "Your attached melee weapon model does not have a MELEE WEAPON component! Melee attacks will "
                 "not work!");
  }
  if (meleeWeaponModel2) meleeWeapon2 = meleeWeaponModel2->GetComponent<MeleeWeapon>();
  // The second weapon is armed before the check on the first, but it cannot carry the module
  // alone: without a first weapon the watch is not started here.
  Arm(meleeWeapon2.get());
  if (!meleeWeapon) return;
  Arm(meleeWeapon.get());
  watch_.Watch(*this);
}

void MeleeAttackBasic::TK() {
  const PerformanceCache* cache = performanceCache.get();
  const AgentTargeting* targeting = cache ? cache->targeting() : nullptr;
  // A null module pointer does not count as switched off; only a missing targeting interface or a
  // disabled module ends the phase.
  const platform::Behaviour* targetingModule = cache ? cache->targetingModule() : nullptr;
  // A phase must not outlive the module that allowed it: a targeting module switched off
  // mid-phase ends the phase, so the weapons go cold and the next allowed attack starts afresh.
  if (!targeting || (targetingModule && !targetingModule->enabled())) {
    if (isAttacking) EndPhase();
    return;
  }
  const bool canAttack = targeting->CanMeleeAttack();
  if (canAttack && !isAttacking) StartPhase();
  else if (!canAttack && isAttacking) EndPhase();
}

void MeleeAttackBasic::StartPhase() {
  isAttacking = true;
  // With the defaults, a phase begun at 0 s has live weapons from 0.5 s and attacks at 1.2 s, 2.4
  // s and so on. If it ends at 0.3 s, the weapons were never switched on.
  if (delayTime == 0.0f) EnableMeleeWeaponDamage();
  else Invoke("EnableMeleeWeaponDamage", delayTime);
  InvokeRepeating("DoMeleeAttack", timeBetweenAttacks, timeBetweenAttacks);
}

void MeleeAttackBasic::EndPhase() {
  isAttacking = false;
  DisableMeleeWeaponDamage();
  // Cancels the pending attacks and a damage switch still waiting out `delayTime` with them.
  watch_.Stop(*this);
}

void MeleeAttackBasic::DoMeleeAttack() {
  if (!effectBuilderName.empty()) {
    if (performanceCache && performanceCache->effects()) {
      performanceCache->PlayEffect(effectBuilderName);
    } else if (!warnedNoEffects_) {
      // Set before logging so that a repeating attack reports the missing builder once, not every
      // interval.
      warnedNoEffects_ = true;
      LogWarning(kTag, "Your AI object " + gameObject().name + " has no EFFECTS BUILDER to play the attack effect '" +
                           effectBuilderName + "'. The attack goes on without it.");
    }
  }
  if (sendFunction && !functionOnAttack.empty()) gameObject().SendMessage(functionOnAttack);
}

void MeleeAttackBasic::EnableMeleeWeaponDamage() {
  if (meleeWeapon) meleeWeapon->damageEnabled = true;
  if (meleeWeapon2) meleeWeapon2->damageEnabled = true;
}

void MeleeAttackBasic::DisableMeleeWeaponDamage() {
  if (meleeWeapon) meleeWeapon->damageEnabled = false;
  if (meleeWeapon2) meleeWeapon2->damageEnabled = false;
}

// An empty model reference keeps the weapon read earlier, while a model without a MeleeWeapon
// clears it.
void MeleeAttackBasic::UpdateAllWeapons() {
  if (meleeWeaponModel) meleeWeapon = meleeWeaponModel->GetComponent<MeleeWeapon>();
  if (meleeWeaponModel2) meleeWeapon2 = meleeWeaponModel2->GetComponent<MeleeWeapon>();
  // A swapped weapon must know its side as the first one did, or it would strike allies.
  Arm(meleeWeapon.get());
  Arm(meleeWeapon2.get());
}

void MeleeAttackBasic::Arm(MeleeWeapon* weapon) {
  if (!weapon) return;
  const AgentFaction* identity = performanceCache ? performanceCache->faction() : nullptr;
  // Without an identity the weapon keeps the faction it already has. A wielder that is already set
  // is kept too, whereas the faction is overwritten on each call.
  if (identity) weapon->myFaction = identity->Faction();
  if (!weapon->self) weapon->self = &gameObject();
}

}  // namespace vandrel
