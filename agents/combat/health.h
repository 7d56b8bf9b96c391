#pragma once
// The agent's health, shield and armor: applies hits, regenerates, heals, detects death and runs the
// agent's death, hit, revive and regeneration effects. Authored scripts on the agent hear of every
// health event through the named messages of `CustomScriptEvents`.

#include <string>
#include <string_view>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class PerformanceCache;

// Names of messages sent to the agent's own object (receiver required); empty sends nothing.
struct CustomScriptEvents {
  std::string functionOnHit;                // each hit that is not ignored; carries the damage
  std::string functionOnDamageTaken;        // sent by no operation
  std::string functionOnDamageAvoided;      // unshielded hit that equals the armor; carries the damage
  std::string functionOnDamageShield;       // shield broke, the rest stopped by armor; carries the overflow
  std::string functionOnDeath;              // death sequence, Kill
  std::string functionOnRevive;             // Revive
  std::string functionOnSetNewHealthRegen;  // carries the new rate
  std::string functionOnHealShield;         // carries the amount
  std::string functionOnHealHealth;         // carries the amount
  std::string functionOnSetNewShield;       // carries the new value
  std::string functionOnSetNewHealth;       // carries the new value
  std::string functionOnSetNewArmor;        // carries the new value
  std::string functionOnShieldRegen;        // each shield regeneration tick
  std::string functionOnHealthRegen;        // each health regeneration tick that adds health
};

class Health : public Base, public AgentVitals {
 public:
  // The agent's module cache, taken from the same object at the first run.
  platform::Ref<PerformanceCache> performanceCache;

  float health = 100.0f;         // current health; may fall below 0
  float armor = 0.0f;            // flat amount taken off what passes the shield
  bool shieldsOff = false;       // stops shield regeneration
  float shields = 0.0f;          // current shield
  float maxShields = 0.0f;       // taken from `shields` at the first run and from SetNewShield
  float healthRegenRate = 0.0f;  // health per regeneration tick (1 s)
  float shieldRegenRate = 0.0f;  // shield per regeneration tick (1 s)
  float maxHealth = 0.0f;        // taken from `health` at the first run and from SetNewHealth
  bool godMode = false;          // TakeDamage does nothing at all
  // Effect names of the agent's effect builder; empty: none.
  std::string effectOnDeath;
  std::string effectOnHit;
  std::string effectOnRevive;
  std::string effectOnDamageAvoided;
  std::string effectOnHealthRegen;
  std::string effectOnShieldRegen;
  bool onHitLookAtAttacker = true;  // TakeDamageWithData turns the agent toward the attacker
  CustomScriptEvents customScriptEvents;
  // Hands hits with attacker data to an authored message instead, and turns off regeneration.
  bool useCustomHealthCode = false;
  std::string myDamageFunctionName;

  // Runtime state.
  platform::Ref<platform::GameObject> lastAttacker;  // who dealt the last hit with attacker data
  std::string lastAttackerFaction;                   // that attacker's faction; empty without identity
  bool alive = true;                                 // false once health reached 0 or less
  float lastDamage = 0.0f;                           // health part of the last hit after armor
  bool isTakingDamage = false;                       // true for 2 s after the latest hit

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Start() override;
  bool IsAlive() const override { return alive; }
  float CurrentHealth() const override { return health; }
  void OnEnable() override;

  // One hit. Ignored while dead, in god mode, or when the damage is not a finite number.
  virtual void TakeDamage(float damage);
  // Records the attacker (may be null or gone), applies or hands over the hit, turns toward it.
  virtual void TakeDamageWithData(float damage, platform::GameObject* attacker);
  // A hit without attacker: clears the last attacker first.
  void Damage(float damage);
  void Kill();
  void Revive();
  void HealHealth(float amount);
  void HealShield(float amount);
  void SetNewHealth(float value);
  void SetNewShield(float value);
  void SetNewArmor(float value);
  void SetNewHealthRegen(float rate);

  float GetHealth() const { return health; }
  float GetArmor() const { return armor; }
  platform::GameObject* GetLastAttacker() const { return lastAttacker.get(); }
  bool AmIAlive() const { return alive; }
  bool AmITakingDamage() const { return isTakingDamage; }
  void ResetIsTakingDamage() { isTakingDamage = false; }
  // health / maxHealth x 100, halves rounded to even; 0 for negative health or a maximum of 0 or less.
  float GetHealthPercentage() const override;

  // Scheduled steps.
  void CheckHealth();
  void RegenHealth();
  void RegenShield();
  void DelayStart();

 public:
  void CheckAuthoredSettings() override;

 private:
  void PlayEffect(const std::string& name);
  void SendScriptEvent(const std::string& name);
  void SendScriptEventValue(const std::string& name, float value);
  void TurnTowardAttacker(platform::GameObject* attacker);
  // Cancels, then schedules the death check and (unless custom code) regeneration.
  void ArmSchedules();
  void ArmIfRunning();

  bool deathMessageSent_ = false;   // this life's death message went out (Kill or the death check)
  bool deathEffectPlayed_ = false;  // this life's death effect played
};

}  // namespace vandrel
