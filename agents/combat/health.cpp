/*
 * Keeps an agent's health, shields and armor, and tells other components about changes through
 * effects and named messages. Damage only lowers the values and clears the alive flag; the
 * repeating CheckHealth notices the death, stops the schedules and runs the death sequence. Two
 * marks, one for the message and one for the effect, keep that sequence to once per life. Revive
 * and SetNewHealth clear both marks and arm the schedules again, which death had cancelled.
 */
#include "agents/combat/health.h"

#include <cmath>

#include "agents/core/authored_settings.h"
#include "agents/core/performance_cache.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace vandrel {

using platform::GameObject;
using platform::Mathf;

void Health::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("TakeDamage", &Health::TakeDamage);
  table.Bind("Damage", &Health::Damage);
  table.Bind("Kill", &Health::Kill);
  table.Bind("Revive", &Health::Revive);
  table.Bind("HealHealth", &Health::HealHealth);
  table.Bind("HealShield", &Health::HealShield);
  table.Bind("SetNewHealth", &Health::SetNewHealth);
  table.Bind("SetNewShield", &Health::SetNewShield);
  table.Bind("SetNewArmor", &Health::SetNewArmor);
  table.Bind("SetNewHealthRegen", &Health::SetNewHealthRegen);
  table.Bind("ResetIsTakingDamage", &Health::ResetIsTakingDamage);
  table.Bind("CheckHealth", &Health::CheckHealth);
  table.Bind("RegenHealth", &Health::RegenHealth);
  table.Bind("RegenShield", &Health::RegenShield);
  table.Bind("DelayStart", &Health::DelayStart);
}

void Health::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.healthMod, this, PerformanceCache::Switched::Health);
}

// The authored values become the caps for healing and regeneration, and what Revive restores.
void Health::Start() {
  maxHealth = health;
  maxShields = shields;
  performanceCache = GetComponent<PerformanceCache>();
}

// Runs at every enabling, so a module switched off and on gets its schedules back.
void Health::OnEnable() { Invoke("DelayStart", 1.0f); }

void Health::DelayStart() { ArmSchedules(); }

void Health::ArmSchedules() {
  // Cancelling first keeps a re-armed module from running two death checks or two regenerations.
  CancelInvoke("CheckHealth");
  // Custom health code regenerates only through SetNewHealthRegen: that schedule is left alone.
  if (!useCustomHealthCode) {
    CancelInvoke("RegenHealth");
    CancelInvoke("RegenShield");
    // A zero rate gets no schedule here, so raising the field alone later starts nothing;
    // SetNewHealthRegen does.
    if (healthRegenRate != 0.0f) InvokeRepeating("RegenHealth", 1.0f, 1.0f);
    if (shieldRegenRate != 0.0f) InvokeRepeating("RegenShield", 1.0f, 1.0f);
  }
  InvokeRepeating("CheckHealth", 0.1f, 0.1f);
}

void Health::ArmIfRunning() {
  // A disabled module stays silent; enabling it schedules its own start.
  if (isActiveAndEnabled()) ArmSchedules();
}

// Shields absorb first, and armor reduces only what gets past them. With 20 shields and 5 armor,
// 15 damage leaves 5 shields and health untouched; 30 damage breaks the shields with 10 left over,
// and health loses 5; 23 damage leaves 3 over, which armor stops, so the shield event gets 3.
void Health::TakeDamage(float damage) {
  // One NaN would stick in health, and every later comparison with zero would be false, so the
  // agent could not die.
  if (!alive || godMode || !std::isfinite(damage)) return;
  PlayEffect(effectOnHit);
  SendScriptEventValue(customScriptEvents.functionOnHit, damage);

  float healthPart = 0.0f;
  if (shields > 0.0f) {
    shields -= damage;
    if (shields <= 0.0f) {
      const float overflow = -shields;
      healthPart = overflow - armor;
      if (healthPart > 0.0f) health -= healthPart;
      else SendScriptEventValue(customScriptEvents.functionOnDamageShield, overflow);
      shields = 0.0f;
    }
  } else {
    healthPart = damage - armor;
    if (healthPart > 0.0f) {
      health -= healthPart;
    } else if (healthPart == 0.0f) {
      PlayEffect(effectOnDamageAvoided);
      SendScriptEventValue(customScriptEvents.functionOnDamageAvoided, damage);
    }
  }

  lastDamage = healthPart;
  isTakingDamage = true;
  // Each hit restarts the two seconds: hits at 0 and 1.5 clear the flag at 3.5.
  CancelInvoke("ResetIsTakingDamage");
  Invoke("ResetIsTakingDamage", 2.0f);
  // Only the flag falls here; the death message and effect wait for CheckHealth.
  if (health <= 0.0f) alive = false;
}

// The attacker is recorded before the damage, so handlers of the hit can already read it. With
// custom health code the named function replaces TakeDamage entirely: shields, armor and health
// are then left to that function.
void Health::TakeDamageWithData(float damage, GameObject* attacker) {
  if (!std::isfinite(damage)) return;
  lastAttacker = attacker;
  // A new attacker always replaces the faction, so a faction never outlives the attacker it named.
  const AgentFaction* identity = attacker ? attacker->GetComponent<AgentFaction>() : nullptr;
  lastAttackerFaction = identity ? identity->Faction() : std::string();

  if (useCustomHealthCode && !myDamageFunctionName.empty()) {
    gameObject().SendMessage(myDamageFunctionName, damage);
  } else {
    TakeDamage(damage);
  }
  if (onHitLookAtAttacker) TurnTowardAttacker(attacker);
}

// With no known attacker, an agent that has no target turns about: standing at the origin and
// facing +z, it is told to face (0, 0, -2). An agent with a target keeps its facing.
void Health::TurnTowardAttacker(GameObject* attacker) {
  PerformanceCache* cache = performanceCache.get();
  AgentMotion* motion = cache ? cache->motion() : nullptr;
  if (!motion) return;
  if (attacker) {
    motion->RotateTo(attacker->transform().position());
    return;
  }
  const AgentTargeting* targeting = cache->targeting();
  if (!targeting || targeting->CurrentTarget()) return;
  const platform::Transform& self = transform();
  motion->RotateTo(self.position() - self.forward() * 2.0f);
}

// Clears the attacker first, so anonymous damage is not credited to whoever hit last.
void Health::Damage(float damage) {
  lastAttacker.reset();
  lastAttackerFaction.clear();
  TakeDamage(damage);
}

// Sends the death message at once instead of waiting for the next check. CheckHealth then finds
// health at 0 and the message mark set, and adds only the effect.
void Health::Kill() {
  SetNewHealthRegen(0.0f);
  alive = false;
  health = 0.0f;
  if (deathMessageSent_) return;
  deathMessageSent_ = true;
  SendScriptEvent(customScriptEvents.functionOnDeath);
}

void Health::Revive() {
  health = maxHealth;
  shields = maxShields;
  alive = true;
  deathMessageSent_ = false;
  deathEffectPlayed_ = false;
  PlayEffect(effectOnRevive);
  SendScriptEvent(customScriptEvents.functionOnRevive);
  // Death cancelled every call, so without this a revived agent would neither regenerate nor be
  // checked for death again.
  ArmIfRunning();
}

// The event carries the amount asked for, not the gain: 30 given at 90 of 100 stops at 100 but
// reports 30. The dead must be revived, not healed.
void Health::HealHealth(float amount) {
  if (!alive || !std::isfinite(amount)) return;
  health = Mathf::Min(maxHealth, health + amount);
  SendScriptEventValue(customScriptEvents.functionOnHealHealth, amount);
}

void Health::HealShield(float amount) {
  if (!alive || !std::isfinite(amount)) return;
  shields = Mathf::Min(maxShields, shields + amount);
  SendScriptEventValue(customScriptEvents.functionOnHealShield, amount);
}

// Moves the cap along with the value and brings a dead agent back to life, but leaves shields as
// they are, unlike Revive.
void Health::SetNewHealth(float value) {
  health = value;
  maxHealth = value;
  alive = true;
  deathMessageSent_ = false;
  deathEffectPlayed_ = false;
  SendScriptEventValue(customScriptEvents.functionOnSetNewHealth, value);
  ArmIfRunning();
}

void Health::SetNewShield(float value) {
  shields = value;
  maxShields = value;
  SendScriptEventValue(customScriptEvents.functionOnSetNewShield, value);
}

void Health::SetNewArmor(float value) {
  armor = value;
  SendScriptEventValue(customScriptEvents.functionOnSetNewArmor, value);
}

// Cancelling first keeps a single schedule. It is set even for a rate of 0, where RegenHealth
// returns at once, and it is the one way regeneration starts under custom health code.
void Health::SetNewHealthRegen(float rate) {
  SendScriptEventValue(customScriptEvents.functionOnSetNewHealthRegen, rate);
  CancelInvoke("RegenHealth");
  healthRegenRate = rate;
  InvokeRepeating("RegenHealth", 1.0f, 1.0f);
}

// The negated comparisons also catch NaN, which reads as 0. Because of rounding, 0.4 of 100 reads
// 0 while the agent still lives.
float Health::GetHealthPercentage() const {
  if (!(maxHealth > 0.0f)) return 0.0f;
  const float percent = health / maxHealth * 100.0f;
  if (!(percent >= 0.0f)) return 0.0f;
  // Rounded as a float (halves to even): a whole-number round trip would wrap above 2^31.
  return std::nearbyint(percent);
}

void Health::CheckHealth() {
  if (health > 0.0f) return;
  alive = false;
  // With no name this cancels everything, this check and both regenerations included.
  CancelInvoke();
  // Once per life: a module enabled again while dead re-runs this check but not the sequence.
  if (!deathMessageSent_) {
    // Marked before sending, so a handler that calls Kill does not send the message a second time.
    deathMessageSent_ = true;
    SendScriptEvent(customScriptEvents.functionOnDeath);
  }
  if (deathEffectPlayed_) return;
  deathEffectPlayed_ = true;
  PlayEffect(effectOnDeath);
}

void Health::RegenHealth() {
  // Tested before the effect and event, so a full or dead agent shows no sign of healing.
  if (!(healthRegenRate > 0.0f) || !alive || !(health < maxHealth)) return;
  PlayEffect(effectOnHealthRegen);
  SendScriptEvent(customScriptEvents.functionOnHealthRegen);
  health = Mathf::Min(maxHealth, health + healthRegenRate);
}

void Health::RegenShield() {
  if (!(shieldRegenRate > 0.0f)) return;
  PlayEffect(effectOnShieldRegen);
  SendScriptEvent(customScriptEvents.functionOnShieldRegen);
  if (alive && !shieldsOff && shields < maxShields) shields += shieldRegenRate;
  // Trims the overshoot: 98 plus a rate of 5 gives 103, cut to a cap of 100.
  if (shields > maxShields) shields = maxShields;
}

// Until Start has found the cache, effects are silently dropped.
void Health::PlayEffect(const std::string& name) {
  if (PerformanceCache* cache = performanceCache.get()) cache->PlayEffect(name);
}

// An empty name means the event is not wired, so nothing is sent.
void Health::SendScriptEvent(const std::string& name) {
  if (name.empty()) return;
  gameObject().SendMessage(name);
}

void Health::SendScriptEventValue(const std::string& name, float value) {
  if (name.empty()) return;
  gameObject().SendMessage(name, value);
}

void Health::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Health")
      .Number("health", &Health::health)
      .Number("armor", &Health::armor)
      .Number("shields", &Health::shields)
      .Number("healthRegenRate", &Health::healthRegenRate)
      .Number("shieldRegenRate", &Health::shieldRegenRate);
}

}  // namespace vandrel
