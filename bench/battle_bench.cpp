// The battle scene at growing sizes: how much simulated time one wall-clock second buys, and what
// one agent costs per simulated second, so that the growth with the number of agents can be read.
//
//   cmake --preset release && cmake --build --preset release --target battle_bench
//   ./build/release/bench/battle_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <chrono>

#include "game/scenes/battle_scene.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr float kSimulatedSeconds = 5.0f;  // per iteration, from the first shots on

void BM_Battle(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  platform::Debug::SetPrinting(false);
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Engine::Get().Reset();
    platform::Random::InitState(7);
    game::BattleSettings settings;
    settings.agentsPerSide = agents / 2;
    settings.startDistance = 30.0f;  // in sight range from the start, so the fighting is measured
    game::BattleScene::Build(settings);
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    platform::Engine::Get().RunFor(kSimulatedSeconds, kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    simulated += kSimulatedSeconds;
  }
  platform::Engine::Get().Reset();
  state.counters["agents"] = agents;
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["us_per_agent_sim_s"] = wall * 1e6 / (simulated * agents);
}

BENCHMARK(BM_Battle)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
