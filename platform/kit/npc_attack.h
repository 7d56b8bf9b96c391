#pragma once
// The shooter kit's non-player attack: an enemy that is alive shoots the nearest combatant of another
// faction within range and in sight, at its own rate, by sending the target the damage message.
//
// Cost: one registry query per attack interval (not per frame), plus one line cast when a target is
// in range.

#include <string>

#include "platform/core/behaviour.h"

namespace platform {

class AudioSource;

class NPCAttack : public Behaviour {
 public:
  float attackRange = 30.0f;    // world units
  float attackInterval = 1.0f;  // seconds between shots
  float damage = 5.0f;
  bool needsLineOfSight = true;  // a collider between the two blocks the shot
  std::string damageMessage = "ApplyDamage";
  Vector3 muzzleOffset{0.0f, 1.5f, 0.0f};  // where shots start, relative to the object

  int shotsFired = 0;

  // One attack: picks the target and shoots it when it can; scheduled by name.
  void Attack();

  void BindCalls(CallTable& table) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
