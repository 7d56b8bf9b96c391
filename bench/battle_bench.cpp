// Whole battles of the battle scene at growing sizes, from the start until one side is down (or a
// bound on simulated and wall time), measured per phase:
//   approach  no shot fired yet;
//   contact   shots fired, fewer than a tenth of the soldiers down;
//   fight     a tenth or more down, both sides standing;
//   after     one side down (a few simulated seconds more: projectiles land, effects end).
// For each phase: simulated seconds per wall second, µs per agent per simulated second (of every
// agent the battle began with, and of those still standing: the fallen cost next to nothing),
// allocations per frame and the objects alive at its end. Over spans of five simulated seconds: the
// µs per agent of its costliest (the densest fighting, where the phase's average takes in its
// thinning out) and the allocations per frame of its last (once the crowds have stopped growing,
// its steady state); zero for a phase shorter than that. A phase never reached reports zeros.
//
//   cmake --preset release && cmake --build --preset release --target battle_bench
//   ./build/release/bench/battle_bench --benchmark_counters_tabular=true
//
// VANDREL_BATTLE_WALL_S bounds the wall time of one battle (default 120 s), VANDREL_BATTLE_SIM_S its
// simulated time (default 120 s), so that runs of different builds can cover the same span. As the
// game does, it runs with the heap on huge pages (platform/core/huge_pages.h; VANDREL_SMALL_PAGES
// set keeps 4 KB pages).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/allocation_counter.h"
#include "game/scenes/battle_scene.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/huge_pages.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kChunkFrames = 25;         // frames between phase checks: half a simulated second
constexpr float kMaxSimulated = 120.0f;  // seconds of battle at most
constexpr float kAfterSeconds = 5.0f;    // simulated once the battle is decided
constexpr int kPeakChunks = 10;          // chunks in the span a phase's peak is taken over: 5 s

enum Phase { kApproach, kContact, kFight, kAfter, kPhases };
constexpr std::array<const char*, kPhases> kPhaseNames{"approach", "contact", "fight", "after"};

struct PhaseFigures {
  double wall = 0.0;
  double simulated = 0.0;
  double livingSeconds = 0.0;  // simulated seconds of each soldier standing, summed
  long long frames = 0;
  long long allocations = 0;
  size_t objectsAtEnd = 0;
  double peakWall = 0.0;          // the wall time of the phase's costliest kPeakChunks chunks in a row
  long long endAllocations = -1;  // allocations over its last kPeakChunks chunks; -1 if fewer
};

// The last kPeakChunks chunks, while they all fall in one phase: their wall time and allocations.
struct RecentChunks {
  struct Chunk {
    double wall = 0.0;
    long long allocations = 0;
  };
  std::array<Chunk, kPeakChunks> chunks{};
  int count = 0;
  int phase = -1;
  void Add(int chunkPhase, double spent, long long allocations) {
    if (chunkPhase != phase) count = 0;
    phase = chunkPhase;
    chunks[static_cast<size_t>(count % kPeakChunks)] = {spent, allocations};
    ++count;
  }
  bool Full() const { return count >= kPeakChunks; }
  double Wall() const {
    double sum = 0.0;
    for (const Chunk& c : chunks) sum += c.wall;
    return sum;
  }
  long long Allocations() const {
    long long sum = 0;
    for (const Chunk& c : chunks) sum += c.allocations;
    return sum;
  }
};

double Setting(const char* name, double fallback) {
  const char* v = std::getenv(name);
  const double s = v ? std::atof(v) : 0.0;
  return s > 0.0 ? s : fallback;
}

Phase PhaseOf(const game::BattleScene& battle, int agents) {
  if (battle.decided()) return kAfter;
  if (battle.shots == 0) return kApproach;
  const int down = agents - battle.blueAlive - battle.redAlive;
  return down * 10 < agents ? kContact : kFight;
}

size_t ObjectsAlive() { return platform::Engine::Get().FindObjectsOfType<platform::Transform>().size(); }

void BM_Battle(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  platform::Debug::SetPrinting(false);
  std::array<PhaseFigures, kPhases> figures{};
  std::string result;
  for (auto _ : state) {
    platform::Engine::Get().Reset();
    platform::Random::InitState(7);
    game::BattleSettings settings;
    settings.agentsPerSide = agents / 2;
    game::BattleScene* battle = game::BattleScene::Build(settings);
    const platform::Ref<game::BattleScene> referee(battle);
    const double budget = Setting("VANDREL_BATTLE_WALL_S", 120.0);
    const double maxSimulated = Setting("VANDREL_BATTLE_SIM_S", kMaxSimulated);
    double wall = 0.0, simulated = 0.0, decidedAt = -1.0;
    RecentChunks recent;
    while (referee && simulated < maxSimulated + kAfterSeconds && wall < budget) {
      const Phase phase = PhaseOf(*referee, agents);
      if (phase == kAfter && decidedAt < 0.0) decidedAt = simulated;
      if (phase == kAfter && simulated - decidedAt >= kAfterSeconds) break;
      if (phase != kAfter && simulated >= maxSimulated - 1e-6) break;
      const int living = referee->blueAlive + referee->redAlive;
      const long long allocationsBefore = g_allocations.load();
      const auto begin = std::chrono::steady_clock::now();
      platform::Engine::Get().RunFrames(kChunkFrames, kFrame);
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      PhaseFigures& f = figures[phase];
      f.wall += spent;
      f.simulated += kChunkFrames * kFrame;
      f.livingSeconds += static_cast<double>(living) * kChunkFrames * kFrame;
      f.frames += kChunkFrames;
      const long long allocations = g_allocations.load() - allocationsBefore;
      f.allocations += allocations;
      f.objectsAtEnd = ObjectsAlive();  // itself allocates: counted before
      recent.Add(phase, spent, allocations);
      if (recent.Full()) {
        f.peakWall = std::max(f.peakWall, recent.Wall());
        f.endAllocations = recent.Allocations();
      }
      wall += spent;
      simulated += kChunkFrames * kFrame;
    }
    if (referee) result = referee->ResultLine();
  }
  platform::Engine::Get().Reset();
  state.counters["agents"] = agents;
  for (int p = 0; p < kPhases; ++p) {
    const PhaseFigures& f = figures[static_cast<size_t>(p)];
    const std::string name = kPhaseNames[static_cast<size_t>(p)];
    const bool reached = f.frames > 0 && f.wall > 0.0;
    state.counters[name + "_sim_s"] = f.simulated;
    state.counters[name + "_sim_per_wall"] = reached ? f.simulated / f.wall : 0.0;
    state.counters[name + "_us_agent_s"] = reached ? f.wall * 1e6 / (f.simulated * agents) : 0.0;
    state.counters[name + "_us_living_s"] = reached && f.livingSeconds > 0.0 ? f.wall * 1e6 / f.livingSeconds : 0.0;
    state.counters[name + "_peak_us_agent_s"] =
        f.peakWall * 1e6 / (kPeakChunks * kChunkFrames * static_cast<double>(kFrame) * agents);
    state.counters[name + "_allocs_frame"] =
        reached ? static_cast<double>(f.allocations) / static_cast<double>(f.frames) : 0.0;
    state.counters[name + "_end_allocs_frame"] =
        f.endAllocations < 0 ? 0.0 : static_cast<double>(f.endAllocations) / (kPeakChunks * kChunkFrames);
    state.counters[name + "_objects"] = static_cast<double>(f.objectsAtEnd);
  }
  state.SetLabel(result);
}

BENCHMARK(BM_Battle)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// The benchmark library's main, with the heap on huge pages as the game has it.
int main(int argc, char** argv) {
  platform::RestartWithHugePages(argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
