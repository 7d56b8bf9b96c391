#include "apps/game/scenes.h"

#include <cstdio>

#include "game/scenes/battle_scene.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/sample_scenes.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace apps {

namespace {

void RegisterBattle(const char* name, int agentsPerSide) {
  platform::SceneManager::RegisterScene(name, [agentsPerSide] {
    game::BattleSettings settings;
    settings.agentsPerSide = agentsPerSide;
    settings.quitWhenDecided = true;
    game::BattleScene::Build(settings);
  });
}

}  // namespace

void RegisterScenes() {
  platform::SceneManager::RegisterScene("Empty", [] { platform::Debug::Log("Empty scene loaded"); });
  RegisterBattle("Battle", 5);
  RegisterBattle("Battle100", 50);
  RegisterBattle("Battle1000", 500);
  game::RegisterMenuScenes();
  game::RegisterSampleScenes();
}

std::string DefaultScene() { return "Battle"; }

void Finish() {
  if (const game::BattleScene* battle = game::BattleScene::Current()) std::printf("%s\n", battle->ResultLine().c_str());
}

int ExitCode() { return 0; }

}  // namespace apps
