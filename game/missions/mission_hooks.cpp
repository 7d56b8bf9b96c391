/*
 * Connects three of the shooter kit's events to static LevelManager calls. The hooks are assigned,
 * not added to a list, so a repeated call replaces them.
 */
#include "game/missions/mission_hooks.h"

#include "game/missions/level_manager.h"
#include "game/save/save_hooks.h"
#include "platform/kit/shooter_hooks.h"

namespace game {

void InstallMissionHooks() {
  using platform::ShooterHooks;
  InstallSaveHooks();
  ShooterHooks::enemyKilled = [](platform::GameObject&) { LevelManager::EnemyKilled(); };
  ShooterHooks::headShotKill = [](platform::GameObject&) { LevelManager::HeadShotKilled(); };
  ShooterHooks::playerDeathFaded = [] { LevelManager::PlayerDeathFaded(); };
}

}  // namespace game
