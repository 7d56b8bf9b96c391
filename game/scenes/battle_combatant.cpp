/*
 * Passes a soldier's shot, hit and death messages to the referee, and drops them when there is
 * none.
 */
#include "game/scenes/battle_combatant.h"

#include "game/scenes/battle_scene.h"

namespace game {

void BattleCombatant::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  // These names must match the strings MakeSoldier puts into the attack and health settings, or
  // the messages would not reach these methods.
  table.Bind("OnShot", &BattleCombatant::OnShot);
  table.Bind("OnHit", &BattleCombatant::OnHit);
  table.Bind("OnDeath", &BattleCombatant::OnDeath);
}

void BattleCombatant::OnShot() {
  if (referee) referee->CountShot();
}

void BattleCombatant::OnHit(float damage) {
  if (referee) referee->CountHit(damage);
}

void BattleCombatant::OnDeath() {
  if (referee) referee->CountDeath(side);
}

}  // namespace game
