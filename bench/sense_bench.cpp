// Cost of one awareness scan and one target pick in a crowded scene.

#include <benchmark/benchmark.h>

#include <string>

#include "agents/core/agent_builder.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"

namespace {

using platform::GameObject;

GameObject* Agent(const std::string& name, platform::Vector3 at, const std::string& faction) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
  go->AddComponent<vandrel::Identity>()->faction = faction;
  return go;
}

// A watcher among `crowd` agents of two factions on a grid, with a few walls between them.
vandrel::Awareness* BuildScene(int crowd) {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  vandrel::AgentBuilder watcher(*Agent("Watcher", {0, 0, 0}, "Blue"));
  // The eye point the default would give a second in: the agent's own transform. Without one the
  // scans below would find nothing.
  platform::Transform& eye = watcher.object().transform();
  watcher.With<vandrel::Awareness>([&eye](vandrel::Awareness& a) { a.scannerPosition = &eye; })
      .With<vandrel::TargetController>()
      .Faction("Blue", {"Red"}, {"Blue"})
      .Build();
  auto* awareness = watcher.Get<vandrel::Awareness>();
  for (int i = 0; i < crowd; ++i) {
    const float x = static_cast<float>(i % 8) * 4.0f - 14.0f;
    const float z = static_cast<float>(i / 8) * 4.0f + 3.0f;
    Agent("Agent " + std::to_string(i), {x, 0, z}, i % 2 ? "Red" : "Blue");
  }
  for (int w = 0; w < 4; ++w) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({static_cast<float>(w) * 8.0f - 12.0f, 1.0f, 10.0f});
    wall->AddComponent<platform::BoxCollider>()->size = {3, 2, 0.3f};
  }
  platform::Engine::Get().RunFrames(2, 0.02f);
  return awareness;
}

void BM_AwarenessScan(benchmark::State& state) {
  vandrel::Awareness* awareness = BuildScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    awareness->UpdatePlayerArrays();
    benchmark::DoNotOptimize(awareness->enemyList.data());
  }
  state.counters["enemies"] = static_cast<double>(awareness->enemyList.size());
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_AwarenessScan)->Arg(8)->Arg(32)->Arg(64);

void BM_PickNearest(benchmark::State& state) {
  vandrel::Awareness* awareness = BuildScene(static_cast<int>(state.range(0)));
  awareness->UpdatePlayerArrays();
  auto* targeting = awareness->GetComponent<vandrel::TargetController>();
  for (auto _ : state) {
    targeting->PickTarget();
    benchmark::DoNotOptimize(targeting->currentTarget);
  }
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_PickNearest)->Arg(8)->Arg(64);

}  // namespace
