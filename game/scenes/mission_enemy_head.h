#pragma once
// The head of a mission enemy: a collider of its own, so the player's shot can tell it from the
// body. Damage taken here goes to the enemy's script, multiplied; a shot (not an explosion) that
// kills the enemy through the head is a head shot, reported to the kit's head-shot hook once.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class MissionEnemy;

class MissionEnemyHead : public platform::Behaviour {
 public:
  float damageMultiplier = 2.0f;
  platform::Ref<MissionEnemy> enemy;  // may be empty: taken from the parents at the first hit

  void BindCalls(platform::CallTable& table) override;

  // The kit's damage messages.
  void ApplyDamage(float damage);
  void ApplyExplosionDamage(float damage);

 private:
  void Pass_(float damage, bool explosive);

  bool headShotDone_ = false;
};

}  // namespace game
