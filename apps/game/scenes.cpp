#include "apps/game/scenes.h"

#include <string_view>

#include "game/scenes/battle_scene.h"
#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"

namespace apps {

namespace {

RunnerScene Battle(const char* name, int agentsPerSide, const char* description) {
  RunnerScene scene{name, description, {}, {}, {}};
  scene.build = [agentsPerSide] {
    game::BattleSettings settings;
    settings.agentsPerSide = agentsPerSide;
    settings.quitWhenDecided = true;
    game::BattleScene::Build(settings);
  };
  scene.outcome = [] {
    const game::BattleScene* battle = game::BattleScene::Current();
    if (!battle) return std::string();
    // The runner names the registered scene itself, so the referee's own "Battle: " goes.
    std::string line = battle->ResultLine();
    constexpr std::string_view kPrefix = "Battle: ";
    if (std::string_view(line).starts_with(kPrefix)) line.erase(0, kPrefix.size());
    return line;
  };
  scene.figures = [] {
    const game::BattleScene* battle = game::BattleScene::Current();
    if (!battle) return SceneFigures{};
    return SceneFigures{battle->blueAlive + battle->redAlive, battle->shots};
  };
  return scene;
}

std::vector<RunnerScene> MakeScenes() {
  std::vector<RunnerScene> scenes;
  scenes.push_back(Battle("Battle", 5, "two squads of 5 agents fight across a row of cover walls"));
  scenes.push_back(Battle("Battle100", 50, "the same battle with 100 agents"));
  scenes.push_back(Battle("Battle1000", 500, "the same battle with 1,000 agents (many times slower than real time)"));
  scenes.push_back({"Empty",
                    "nothing: an empty scene, to time the engine's own frame",
                    [] { platform::Debug::Log("Empty scene loaded"); },
                    {},
                    {}});
  return scenes;
}

}  // namespace

const std::vector<RunnerScene>& Scenes() {
  static const std::vector<RunnerScene> scenes = MakeScenes();
  return scenes;
}

const RunnerScene* FindScene(const std::string& name) {
  for (const RunnerScene& s : Scenes())
    if (s.name == name) return &s;
  return nullptr;
}

void RegisterScenes() {
  for (const RunnerScene& s : Scenes()) platform::SceneManager::RegisterScene(s.name, s.build);
}

}  // namespace apps
