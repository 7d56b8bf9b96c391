#pragma once
// Attacks in close combat on its own timer whenever the targeting module reports that a melee
// attack is possible: an attack phase switches the damage of up to two weapon models on (after
// `delayTime`) and plays an attack every `timeBetweenAttacks`; the phase ends, with the weapons off
// and nothing of it left pending, as soon as a melee attack is no longer possible. Not ordered by
// the brain. Cost: one targeting poll every 0.1 s.

#include <string>

#include "agents/combat/burst_cycle.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class MeleeWeapon;
class PerformanceCache;

class MeleeAttackBasic : public Base {
 public:
  platform::Ref<PerformanceCache> performanceCache;       // taken at the first run
  std::string effectBuilderName;                          // effect played at each attack; empty: none
  float timeBetweenAttacks = 1.2f;                        // seconds between attacks, and before the first
  platform::Ref<platform::GameObject> meleeWeaponModel;   // must carry a MeleeWeapon
  platform::Ref<MeleeWeapon> meleeWeapon;                 // that model's weapon, read at the first run
  platform::Ref<platform::GameObject> meleeWeaponModel2;  // optional second model
  platform::Ref<MeleeWeapon> meleeWeapon2;
  float delayTime = 0.5f;     // seconds from a phase's start to the weapons' damage; 0: at once
  bool isAttacking = false;   // an attack phase is under way
  bool sendFunction = false;  // send `functionOnAttack` at each attack (receiver required)
  std::string functionOnAttack;

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // One attack: the attack effect, then the authored message.
  void DoMeleeAttack();
  void EnableMeleeWeaponDamage();
  void DisableMeleeWeaponDamage();
  // Reads both weapons again from their models (after a weapon change) and gives them the
  // wielder and its faction.
  void UpdateAllWeapons();

  // Scheduled step: the watch tick, every 0.1 s.
  void TK();

 private:
  void StartPhase();
  // Back to idle: weapons off, every pending attack and damage switch cancelled, the watch resumed.
  void EndPhase();
  // Gives a weapon the wielder's faction and, when the author left it empty, the wielder itself.
  void Arm(MeleeWeapon* weapon);

  bool warnedNoEffects_ = false;  // the missing effect builder was reported

  // Only its watch and its stop serve here: the attack interval is read anew at each phase.
  BurstCycle watch_{{"TK", "DoMeleeAttack", "DoMeleeAttack"}, {0.1f, 0.1f, 0.0f, 0.0f}};
};

}  // namespace vandrel
