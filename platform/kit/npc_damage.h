#pragma once
// The shooter kit's non-player damage: an enemy's hit points. Damage arrives as the named messages
// "ApplyDamage" and "ApplyExplosionDamage" (a number). At 0 or below the enemy dies, once: the game's
// kill hook runs, the enemy leaves the registry of combatants and its object is removed after a delay.

#include "platform/core/behaviour.h"

namespace platform {

class NPCDamage : public Behaviour {
 public:
  float hitPoints = 100.0f;
  float removeBodyDelay = 3.0f;  // seconds from death until the object is destroyed; below 0 keeps it

  bool dead = false;

  void ApplyDamage(float damage);
  void ApplyExplosionDamage(float damage) { ApplyDamage(damage); }

  void BindCalls(CallTable& table) override;
  void Start() override;

 private:
  void Die_();
};

}  // namespace platform
