// One frame of rendering bookkeeping: two cameras over a field of renderers, with the overlay
// drawing a label per renderer.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/gui.h"

#include "bench/allocation_counter.h"

namespace {

// Gives each drawn object one overlay label, so the label count grows with the renderer count. All
// labels share one rectangle and one text.
class Labeller : public platform::Behaviour {
 public:
  void OnGUI() override { platform::GUI::Label({0, 0, 80, 20}, "Enemy"); }
};

void BM_RenderFrame(benchmark::State& state) {
  auto& engine = platform::Engine::Get();
  engine.Reset();
  for (int c = 0; c < 2; ++c) {
    platform::GameObject* cam = platform::GameObject::Create("Camera");
    cam->transform().SetPosition({static_cast<float>(c), 2, -30});
    cam->AddComponent<platform::Camera>();
  }
  for (int i = 0; i < state.range(0); ++i) {
    platform::GameObject* go = platform::GameObject::Create("Drawn");
    // Rows of 20 along x, from -10 to 9, with one unit of z per row. Object 45 lands at x = -5, z
    // = 2; 1000 objects fill 50 rows.
    go->transform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)});
    go->AddComponent<platform::Renderer>();
    go->AddComponent<Labeller>();
  }
  // One untimed frame before the count is taken, so first-frame allocations do not enter the
  // average.
  engine.Step(0.02f);
  const long long allocationsBefore = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    engine.Step(0.02f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(frames));
  engine.Reset();
}
// 100 and 1000 renderers under the same two cameras show how the frame cost grows with the field.
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000);

}  // namespace
