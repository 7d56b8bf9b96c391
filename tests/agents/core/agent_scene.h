#pragma once
// A small agent for the core tests: a module cache with a brain, the six modules that the cache
// switches as one unit, a wander module it must leave alone, and an animator.

#include <array>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/motion/procedural_animator.h"
#include "agents/motion/wander_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace coretest {

struct Agent {
  platform::GameObject* object = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  vandrel::Brain* brain = nullptr;  // may be null
  vandrel::MovementController* move = nullptr;
  vandrel::TargetController* target = nullptr;
  vandrel::Health* health = nullptr;
  vandrel::AISignalReceiver* signal = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::ProceduralAnimator* pa = nullptr;
  vandrel::WanderController* wander = nullptr;
  platform::Animator* animator = nullptr;

  // The six switched modules, in the cache's switching order.
  std::array<platform::Behaviour*, 6> Switched() const { return {move, target, health, signal, aware, pa}; }
  int EnabledSwitchedCount() const {
    int n = 0;
    for (platform::Behaviour* b : Switched()) n += b->enabled() ? 1 : 0;
    return n;
  }
};

// Adds the cache and the modules to `go`; `withBrain` false leaves the brain out.
inline Agent AddAgent(platform::GameObject* go, bool withBrain = true) {
  Agent a;
  a.object = go;
  vandrel::AgentBuilder b(*go);
  if (withBrain) b.With<vandrel::Brain>();
  // Procedural aiming switches itself off without a spine to bend.
  platform::GameObject* spine = platform::GameObject::Create("spine");
  spine->transform().SetParent(&go->transform(), false);
  b.With<vandrel::MovementController>()
      .With<vandrel::TargetController>()
      .With<vandrel::Health>()
      .With<vandrel::AISignalReceiver>()
      .With<vandrel::Awareness>()
      .With<vandrel::ProceduralAnimator>([spine](auto& pa) { pa.bones.spine = &spine->transform(); })
      .With<vandrel::WanderController>()
      .With<platform::Animator>()
      .Build();
  a.cache = b.Get<vandrel::PerformanceCache>();
  a.brain = b.Get<vandrel::Brain>();
  a.move = b.Get<vandrel::MovementController>();
  a.target = b.Get<vandrel::TargetController>();
  a.health = b.Get<vandrel::Health>();
  a.signal = b.Get<vandrel::AISignalReceiver>();
  a.aware = b.Get<vandrel::Awareness>();
  a.pa = b.Get<vandrel::ProceduralAnimator>();
  a.wander = b.Get<vandrel::WanderController>();
  a.animator = b.Get<platform::Animator>();
  return a;
}

}  // namespace coretest
