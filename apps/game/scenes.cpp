#include "apps/game/scenes.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace apps {

void RegisterScenes() {
  platform::SceneManager::RegisterScene("Empty", [] { platform::Debug::Log("Empty scene loaded"); });
}

std::string DefaultScene() { return "Empty"; }

void Finish() {}

int ExitCode() { return 0; }

}  // namespace apps
