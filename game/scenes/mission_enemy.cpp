/*
 * Receives its messages by name through the call table, passes damage to the agent's health, and
 * reports the death through a hook.
 */
#include "game/scenes/mission_enemy.h"

#include "agents/combat/health.h"
#include "platform/core/game_object.h"
#include "platform/kit/shooter_hooks.h"

namespace game {

void MissionEnemy::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ApplyDamage", &MissionEnemy::ApplyDamage);
  table.Bind("ApplyExplosionDamage", &MissionEnemy::ApplyExplosionDamage);
  table.Bind(kDeathMessage, &MissionEnemy::OnEnemyDeath);
}

void MissionEnemy::ApplyDamage(float damage) {
  vandrel::Health* health = GetComponent<vandrel::Health>();
  // Zero, negative and NaN damage fails the last test and is dropped.
  if (health && health->alive && damage > 0.0f) health->TakeDamage(damage);
}

void MissionEnemy::OnEnemyDeath() {
  // A revived agent that dies again is not a second kill of the mission.
  if (reported_) return;
  // Set before the hook runs, so a death message raised from inside it is not reported again.
  reported_ = true;
  if (platform::ShooterHooks::enemyKilled) platform::ShooterHooks::enemyKilled(gameObject());
}

}  // namespace game
