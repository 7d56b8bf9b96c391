// The main menu's frame with the shop open: the stored quality applied, the money label, every shop
// entry's button state and labels, and the saved variables written, every frame. In steady state the
// frame must allocate nothing.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "game/save/variables.h"
#include "game/scenes/main_menu_scene.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/ui_query.h"

namespace {

void BM_MainMenuFrameWithTheShopOpen(benchmark::State& state) {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  platform::Application::persistentDataPath.clear();  // memory only
  game::ResetVariables();
  platform::SceneManager::RegisterScene(game::MainMenuScene::kName, [] { game::MainMenuScene::Build(); });
  platform::SceneManager::LoadSceneNow(game::MainMenuScene::kName);
  platform::Engine::Get().RunFrames(2, 0.02f);
  platform::UIQuery::Press("Shop");
  platform::Engine::Get().RunFrames(5, 0.02f);  // the shop entries start and settle
  const long long allocationsBefore = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    platform::Engine::Get().Step(0.02f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(frames));
  platform::Engine::Get().Reset();
  game::ResetVariables();
}
BENCHMARK(BM_MainMenuFrameWithTheShopOpen);

}  // namespace
