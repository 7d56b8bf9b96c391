/*
 * Builds the table of runnable scenes once and hands their builders to the scene manager. Rows
 * come from small makers for the battles and the game, from literals, from the game's sample list
 * and from a loop over the missions. RegisterScenes passes on the rows that carry a builder and
 * has the game register its own scenes. The outcome and figures functions look up live objects
 * when called, so the rows hold no state of a running scene.
 */
#include "apps/game/scenes.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/scenes/autopilot.h"
#include "game/scenes/battle_scene.h"
#include "game/scenes/level_menu_scene.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/mission_scene.h"
#include "game/scenes/sample_scenes.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace apps {

namespace {

// Long enough for the menus and a mission at its longest time limit; the autopilot ends the run sooner.
constexpr double kGameSeconds = 900.0;

RunnerScene Battle(const char* name, int agentsPerSide, const char* description) {
  RunnerScene scene{name, description, {}, {}, {}};
  // agentsPerSide is captured by value because the builder runs after Battle has returned.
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
    // Without this the result of Battle100 would begin "Battle100: Battle: ".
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

// Read when the builder runs, not when the table is made: main looks up the scene, and so builds
// the table, before RegisterScenes stores the mission. A copy taken in Game() would stay 0.
int gMission = 0;  // the game row's mission, set by RegisterScenes

RunnerScene Game() {
  RunnerScene scene{"Game",
                    "the game, played by the autopilot: splash, menus, a mission, back to the level menu",
                    [] { game::Autopilot::Start(gMission); },
                    {},
                    {}};
  scene.outcome = [] {
    const game::Autopilot* pilot = platform::FindObjectOfType<game::Autopilot>();
    return pilot ? pilot->SummaryLine() : std::string();
  };
  scene.defaultSeconds = kGameSeconds;
  return scene;
}

std::vector<RunnerScene> MakeScenes() {
  std::vector<RunnerScene> scenes;
  // Has to stay first: main runs the front row when no --scene is given.
  scenes.push_back(Game());
  scenes.push_back(Battle("Battle", 5, "two squads of 5 agents fight across a row of cover walls"));
  scenes.push_back(Battle("Battle100", 50, "the same battle with 100 agents"));
  scenes.push_back(Battle("Battle1000", 500, "the same battle with 1,000 agents (about real time)"));
  scenes.push_back({"Empty",
                    "nothing: an empty scene, to time the engine's own frame",
                    [] { platform::Debug::Log("Empty scene loaded"); },
                    {},
                    {}});
  // The game's own scenes: their builders are registered by the game (RegisterScenes below).
  scenes.push_back({"Splash", "the game's splash screen, which moves on to the main menu", {}, {}, {}});
  scenes.push_back({"MainMenu", "the main menu with its panels, shop and settings", {}, {}, {}});
  scenes.push_back({"LevelMenu", "the level menu: the map and the hundred mission icons", {}, {}, {}});
  for (const game::SampleScene& demo : game::kSampleScenes)
    scenes.push_back({demo.name, demo.description, demo.build, {}, {}});
  for (int n = 1; n <= 100; ++n) {
    RunnerScene mission{"Mission" + std::to_string(n), "", {}, {}, {}};
    if (n == 1) mission.description = "Mission1 to Mission100: a mission of the game, its enemies waiting";
    // One listed row stands for the hundred; the others are left out of the help, but FindScene
    // still finds them.
    mission.listed = n == 1;
    scenes.push_back(std::move(mission));
  }
  return scenes;
}

}  // namespace

const std::vector<RunnerScene>& Scenes() {
  // Built on the first call and not changed afterwards, so the pointers that FindScene returns
  // stay valid throughout the run.
  static const std::vector<RunnerScene> scenes = MakeScenes();
  return scenes;
}

const RunnerScene* FindScene(const std::string& name) {
  for (const RunnerScene& s : Scenes())
    if (s.name == name) return &s;
  return nullptr;
}

void RegisterScenes(const Options& options) {
  gMission = options.mission;
  // Rows with an empty builder, such as Splash or Mission7, are skipped here and left to the
  // game's own registration below.
  for (const RunnerScene& s : Scenes())
    if (s.build) platform::SceneManager::RegisterScene(s.name, s.build);
  game::RegisterMenuScenes();
  game::LevelMenuScene::Register();
  game::MissionScene::Register();
}

}  // namespace apps
