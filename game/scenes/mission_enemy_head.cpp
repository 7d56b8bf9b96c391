/*
 * Both damage messages end in Pass_, which forwards the hit and compares the health's alive flag
 * before and after it to learn whether this hit killed.
 */
#include "game/scenes/mission_enemy_head.h"

#include "agents/combat/health.h"
#include "game/scenes/mission_enemy.h"
#include "platform/core/game_object.h"
#include "platform/kit/shooter_hooks.h"

namespace game {

void MissionEnemyHead::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ApplyDamage", &MissionEnemyHead::ApplyDamage);
  table.Bind("ApplyExplosionDamage", &MissionEnemyHead::ApplyExplosionDamage);
}

void MissionEnemyHead::ApplyDamage(float damage) { Pass_(damage, false); }
void MissionEnemyHead::ApplyExplosionDamage(float damage) { Pass_(damage, true); }

void MissionEnemyHead::Pass_(float damage, bool explosive) {
  if (!enemy) enemy = GetComponentInParent<MissionEnemy>();
  MissionEnemy* target = enemy.get();
  if (!target) return;
  const vandrel::Health* health = target->GetComponent<vandrel::Health>();
  // Read before the damage is dealt, so a hit on an enemy already dead is not taken for a kill.
  const bool wasAlive = health && health->alive;
  // An explosion passes at its plain value; a shot of 34 with the default factor of 2 arrives as
  // 68.
  if (explosive) target->ApplyExplosionDamage(damage);
  else target->ApplyDamage(damage * damageMultiplier);
  // Only the shot that kills counts; the kill may have removed things, so look again.
  health = enemy ? enemy->GetComponent<vandrel::Health>() : nullptr;
  if (explosive || headShotDone_ || !wasAlive || !health || health->alive) return;
  headShotDone_ = true;
  if (platform::ShooterHooks::headShotKill) platform::ShooterHooks::headShotKill(enemy->gameObject());
}

}  // namespace game
