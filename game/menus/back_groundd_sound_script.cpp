#include "game/menus/back_groundd_sound_script.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace game {

void BackGrounddSound_Script::Awake() {
  if (BackGrounddSound_Script* living = Instance(); living && living != this) {
    // Switched off first, so the copy's music source never starts: the first music plays on alone.
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  platform::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
