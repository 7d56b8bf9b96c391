// The queries an awareness scan makes (an overlap sphere of radius 20, then a line cast to each
// collider found) in a scene of 1,000 capsule agents on a floor with a few walls.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "tests/support/scene_kit.h"

#include "bench/allocation_counter.h"

namespace {

using namespace platform;

constexpr int kAgents = 1000;
constexpr float kArea = 200.0f;  // side of the square the agents stand in

struct Scene {
  std::vector<Transform*> agents;
};

Scene BuildScene() {
  Engine::Get().Reset();
  Debug::SetPrinting(false);
  Random::InitState(7);
  Scene s;
  testsupport::MakeFloor(kArea + 20.0f);
  for (int i = 0; i < 20; ++i) {
    const Vector3 a{Random::Range(-90.0f, 90.0f), 0.0f, Random::Range(-90.0f, 90.0f)};
    testsupport::MakeWall(a, a + Vector3{Random::Range(-10.0f, 10.0f), 0.0f, Random::Range(-10.0f, 10.0f)});
  }
  for (int i = 0; i < kAgents; ++i) {
    const Vector3 feet{Random::Range(-kArea / 2, kArea / 2), 0.0f, Random::Range(-kArea / 2, kArea / 2)};
    s.agents.push_back(&testsupport::MakeCapsuleAgent("Agent", feet).object->transform());
  }
  Engine::Get().RunFrames(1, 0.02f);
  return s;
}

// One scan as the awareness module makes it. With the argument 1 the moved-transform check runs once
// per scan instead of before every query (Physics::autoSyncTransforms off around the scan); with 2
// the scanning agent takes a small step before each scan, so every scan starts after a move.
void BM_AwarenessScan(benchmark::State& state) {
  Scene scene = BuildScene();
  const bool syncOnce = state.range(0) == 1;
  const bool stepFirst = state.range(0) == 2;
  std::vector<Collider*> found;
  found.reserve(256);
  size_t next = 0;
  int64_t casts = 0;
  const long long allocationsBefore = g_allocations.load();
  for (auto _ : state) {
    const Vector3 eye = scene.agents[next]->position() + Vector3{0, 1.6f, 0};
    if (stepFirst) scene.agents[next]->Translate({0.01f, 0.0f, 0.0f});
    next = (next + 1) % scene.agents.size();
    if (syncOnce) {
      Physics::SyncTransforms();
      Physics::autoSyncTransforms = false;
    }
    Physics::OverlapSphereNonAlloc(eye, 20.0f, found);
    for (Collider* c : found) {
      RaycastHit hit;
      benchmark::DoNotOptimize(Physics::Linecast(eye, c->transform().position() + Vector3{0, 1, 0}, hit));
      ++casts;
    }
    Physics::autoSyncTransforms = true;
  }
  const double scans = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["casts_per_scan"] = benchmark::Counter(static_cast<double>(casts) / scans);
  state.counters["allocs_per_scan"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore) / scans);
  Engine::Get().Reset();
}
BENCHMARK(BM_AwarenessScan)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One physics step of the same scene with nothing moving: the cost the agents pay every fixed step.
void BM_IdleStep(benchmark::State& state) {
  BuildScene();
  for (auto _ : state) Engine::Get().RunFrames(1, 0.02f);
  Engine::Get().Reset();
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
