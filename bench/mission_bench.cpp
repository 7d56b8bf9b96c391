// The mission manager's per-frame step: thirteen texts rewritten and the saved variables saved, on
// every frame of a mission. In steady state it must allocate nothing.

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "game/missions/level_manager.h"
#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using platform::GameObject;

// Runs as the builder of the registered scene, so the manager and everything it refers to are
// created during the load.
void BuildManagerScene() {
  auto* m = GameObject::Create("Level Manager")->AddComponent<game::LevelManager>();
  // The list holds the addresses of the manager's own references, so assigning through t fills the
  // field itself. Each field gets a separate label object.
  for (platform::Ref<platform::Text>* t :
       {&m->EnimiesText, &m->TimeText, &m->EnimiesKilledLoseMenuText, &m->TimeLoseMenuText, &m->HeadShotLoseMenuText,
        &m->LevelNameLoseMenuText, &m->MoneyGainedTextLoseMenu, &m->EnimiesKilledWonMenuText, &m->TimeWonMenuText,
        &m->HeadShotWonMenuText, &m->LevelNameWonMenuText, &m->MoneyGainedTextWonMenu, &m->EnemyKilled_PopUpText})
    *t = GameObject::Create("Label")->AddComponent<platform::Text>();
  // Fifteen empty groups, switched off before the manager receives them.
  for (int g = 0; g < 15; ++g) {
    GameObject* group = GameObject::Create("Enemies");
    group->SetActive(false);
    m->EnemySpawner.emplace_back(group);
  }
  m->fadeInImage = GameObject::Create("Fade In")->AddComponent<platform::Image>();
  m->fadeOutImage = GameObject::Create("Fade Out")->AddComponent<platform::Image>();
}

void BM_MissionManagerFrame(benchmark::State& state) {
  platform::Engine::Get().Reset();
  // Cleared before the scene loads, so the path is already empty when the manager first runs.
  platform::Application::persistentDataPath.clear();  // memory only
  platform::SceneManager::RegisterScene("Mission100", BuildManagerScene);
  platform::SceneManager::LoadSceneNow("Mission100");
  // Set after the load and before the warm-up, so the frames that follow start from a four-digit
  // amount.
  game::Variables::playerMoneyGained = 1234;
  platform::Engine::Get().RunFrames(100, 0.02f);  // past the first frames and the opening fade's start
  // Taken after the warm-up: 100 frames of 0.02 s, or 2 s of game time, stay out of the count.
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    platform::Engine::Get().RunFrames(1, 0.02f);
    ++frames;
  }
  // A plain average, not a rate: 50 allocations over 1000 frames would show as 0.05, so even an
  // occasional allocation keeps the figure above zero.
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_MissionManagerFrame);

}  // namespace
