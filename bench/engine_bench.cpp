// The frame loop's own cost: a scene of objects whose behaviours are typical of agents (a module
// driven only by calls by name, one with an Update, one with a FixedUpdate, some switched off), and
// the per-object component lookup a scan makes of each candidate.
//
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   ./build/release/bench/engine_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using platform::GameObject;

class Ticker : public platform::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};
class Stepper : public platform::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
class Module : public platform::Behaviour {};  // driven by calls by name only
class Marker : public platform::Behaviour {};
class Target : public platform::Behaviour {};

// `objects` objects, each with three behaviours that do no frame work and one Update and one
// FixedUpdate; every fourth object switched off.
void BuildScene(int objects) {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  for (int i = 0; i < objects; ++i) {
    GameObject* go = GameObject::Create("Agent");
    go->AddComponent<Module>();
    go->AddComponent<Marker>();
    go->AddComponent<Module>();
    go->AddComponent<Ticker>();
    go->AddComponent<Stepper>();
    go->AddComponent<Target>();
    if (i % 4 == 3) go->SetActive(false);
  }
  platform::Engine::Get().RunFrames(2, 0.02f);
}

void BM_FrameLoop(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  BuildScene(objects);
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    platform::Engine::Get().Step(0.02f);
    ++frames;
  }
  state.counters["objects"] = objects;
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The lookup a scan makes of a candidate: the last of six components, asked of many objects.
void BM_ComponentLookup(benchmark::State& state) {
  BuildScene(1000);
  const std::vector<GameObject*> objects = platform::Engine::Get().SceneObjects();
  const long long before = g_allocations.load();
  long long found = 0;
  for (auto _ : state)
    for (GameObject* go : objects) found += go->GetComponent<Target>() != nullptr;
  benchmark::DoNotOptimize(found);
  state.counters["ns_per_lookup"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(objects.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(g_allocations.load() - before);
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_ComponentLookup);

}  // namespace
