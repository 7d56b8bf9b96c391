/*
 * Installs two shooter-kit callbacks that tie the kit to the saved variables; a second call simply
 * assigns them again.
 */
#include "game/save/save_hooks.h"

#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/kit/shooter_hooks.h"

namespace game {

void InstallSaveHooks() {
  platform::ShooterHooks::nonReloadingShot = [](platform::Weapon&) { --Variables::totalGernades; };
  // When a save exists, Load replaces every variable, including any change not saved by then.
  platform::ShooterHooks::enemyFirstRun = [](platform::GameObject&) { SavedVariables::Load(); };
}

}  // namespace game
