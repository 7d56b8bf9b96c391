#pragma once
// The authored script on each enemy agent of the missions: the player's shots arrive as the shooter
// kit's damage messages and go to the agent's health; the agent's death, heard through its health's
// death message, goes to the kit's kill hook, which counts it for the mission.

#include "platform/core/behaviour.h"

namespace game {

class MissionEnemy : public platform::Behaviour {
 public:
  static constexpr const char* kDeathMessage = "OnEnemyDeath";  // named in the agent's health settings

  void BindCalls(platform::CallTable& table) override;

  // The kit's damage messages.
  void ApplyDamage(float damage);
  void ApplyExplosionDamage(float damage) { ApplyDamage(damage); }
  // The health's death message: reported to the kit's kill hook once.
  void OnEnemyDeath();

 private:
  bool reported_ = false;
};

}  // namespace game
