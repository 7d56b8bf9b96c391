// Cost of taking and returning pooled copies, and of playing a typical hit effect (a sound and a
// pooled spark) on an agent.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "agents/core/agent_builder.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using platform::GameObject;

// A pool of `slots` templates with 20 copies each; returns the last slot's template.
GameObject* BuildPool(vandrel::ObjectPool*& pool, int slots) {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  pool = GameObject::Create("Object Pool")->AddComponent<vandrel::ObjectPool>();
  GameObject* last = nullptr;
  for (int i = 0; i < slots; ++i) {
    vandrel::ObjectPool::ObjectsToPool slot;
    last = GameObject::CreateTemplate("Projectile " + std::to_string(i));
    slot.PoolObject = last;
    slot.AmountToPool = 20;
    pool->objectsToPool.push_back(slot);
  }
  platform::Engine::Get().RunFrames(1, 0.02f);
  return last;
}

// The worst ordinary take: the template sits in the last slot and half its copies are in use.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  vandrel::ObjectPool* pool = nullptr;
  GameObject* templ = BuildPool(pool, static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) pool->GetObject(templ);
  for (auto _ : state) {
    GameObject* copy = pool->GetObject(templ, {1, 2, 3}, platform::Quat::identity);
    pool->ReturnObject(copy);
    benchmark::DoNotOptimize(copy);
  }
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(1)->Arg(8)->Arg(32);

void BM_PlayHitEffect(benchmark::State& state) {
  vandrel::ObjectPool* pool = nullptr;
  GameObject* spark = BuildPool(pool, 4);
  vandrel::AgentBuilder agent("Agent");
  agent.With<vandrel::EffectsBuilder>().Build();
  auto* builder = agent.Get<vandrel::EffectsBuilder>();
  for (int i = 0; i < 8; ++i) builder->AddBlankEffect();
  vandrel::EffectsBuilder::Effects& hit = builder->effects.back();
  hit.name = "Hit";
  hit.playSound.Enable = true;
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "thud";
  hit.playSound.SoundClips = {clip};
  hit.spawnObjects.Enable = true;
  hit.spawnObjects.UseObjectPool = true;
  hit.spawnObjects.SpawnTheseObjects = {spark};
  platform::Engine::Get().RunFrames(1, 0.02f);
  // Each play takes the first copy, handed straight back so the pool never runs dry.
  GameObject* first = pool->objectsToPool.back().SpawnedObjects.front().get();
  for (auto _ : state) {
    builder->Play("Hit");
    pool->ReturnObject(first);
  }
  platform::Engine::Get().Reset();
}
BENCHMARK(BM_PlayHitEffect);

}  // namespace
