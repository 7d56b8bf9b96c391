#include "game/missions/mission_hooks.h"

#include "game/missions/level_manager.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/kit/shooter_hooks.h"

namespace game {

void InstallMissionHooks() {
  using platform::ShooterHooks;
  ShooterHooks::enemyKilled = [](platform::GameObject&) { LevelManager::EnemyKilled(); };
  ShooterHooks::headShotKill = [](platform::GameObject&) { LevelManager::HeadShotKilled(); };
  ShooterHooks::playerDeathFaded = [] { LevelManager::PlayerDeathFaded(); };
  ShooterHooks::nonReloadingShot = [](platform::Weapon&) { --Variables::totalGernades; };
  ShooterHooks::enemyFirstRun = [](platform::GameObject&) { SavedVariables::Load(); };
}

}  // namespace game
