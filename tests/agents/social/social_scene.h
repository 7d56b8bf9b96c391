#pragma once
// Small agents for the social modules' tests: a capsule body on the shared scene kit with a faction,
// a module cache and whichever modules a test asks for.

#include <string>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/game_object.h"
#include "tests/support/scene_kit.h"

namespace socialtest {

struct Modules {
  bool brain = false;
  bool awareness = false;
  bool health = false;
  bool signals = false;
  bool movement = false;
  bool effects = false;
  bool targeting = false;  // picks nothing by itself (custom target code)
};

struct Agent {
  platform::GameObject* go = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  vandrel::Brain* brain = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::Health* health = nullptr;
  vandrel::AISignalReceiver* signals = nullptr;
  vandrel::MovementController* move = nullptr;
  vandrel::EffectsBuilder* effects = nullptr;
  vandrel::TargetController* target = nullptr;
};

// An agent of `faction` standing at `feet`; its awareness counts "Blue" as friends and "Red" as enemies.
// The object is inactive until `Activate` so that a test can configure the modules first.
inline Agent MakeAgent(const std::string& name, platform::Vector3 feet, const std::string& faction, const Modules& m) {
  Agent a;
  a.go = testsupport::MakeCapsuleAgent(name, feet).object;
  a.go->SetActive(false);
  a.go->AddComponent<vandrel::Identity>()->faction = faction;
  a.cache = a.go->AddComponent<vandrel::PerformanceCache>();
  if (m.awareness) {
    a.aware = a.go->AddComponent<vandrel::Awareness>();
    a.aware->friendlyFactions = {"Blue"};
    a.aware->enemyFactions = {"Red"};
    a.aware->checkLOS = false;
    a.aware->updateTime = 0.2f;
  }
  if (m.health) a.health = a.go->AddComponent<vandrel::Health>();
  if (m.signals) a.signals = a.go->AddComponent<vandrel::AISignalReceiver>();
  if (m.movement) a.move = a.go->AddComponent<vandrel::MovementController>();
  if (m.effects) a.effects = a.go->AddComponent<vandrel::EffectsBuilder>();
  if (m.targeting) {
    a.target = a.go->AddComponent<vandrel::TargetController>();
    a.target->useCustomTargetCode = true;
  }
  if (m.brain) a.brain = a.go->AddComponent<vandrel::Brain>();
  return a;
}

}  // namespace socialtest
