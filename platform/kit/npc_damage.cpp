#include "platform/kit/npc_damage.h"

#include "platform/core/game_object.h"
#include "platform/kit/combatant.h"
#include "platform/kit/shooter_hooks.h"

namespace platform {

void NPCDamage::BindCalls(CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ApplyDamage", &NPCDamage::ApplyDamage);
  table.Bind("ApplyExplosionDamage", &NPCDamage::ApplyExplosionDamage);
}

void NPCDamage::Start() {
  if (ShooterHooks::enemyFirstRun) ShooterHooks::enemyFirstRun(gameObject());
}

void NPCDamage::ApplyDamage(float damage) {
  // NaN or negative damage heals nobody and kills nobody.
  if (dead || !(damage > 0.0f)) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Die_();
}

void NPCDamage::Die_() {
  dead = true;
  // Out of the registry first, so that the game's hook already sees the enemy gone from the fight.
  if (Combatant* c = GetComponent<Combatant>()) c->SetEnabled(false);
  if (ShooterHooks::enemyKilled) ShooterHooks::enemyKilled(gameObject());
  if (removeBodyDelay >= 0.0f) Object::Destroy(&gameObject(), removeBodyDelay);
}

}  // namespace platform
