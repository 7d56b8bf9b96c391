#pragma once
// Small agents for the backup and interaction tests: a capsule body on the shared scene kit with a faction,
// a module cache and whichever modules a test asks for.

#include <string>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/game_object.h"
#include "tests/support/scene_kit.h"

namespace backuptest {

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
// The object is inactive until a test activates it, so that the modules can be configured first.
inline Agent MakeAgent(const std::string& name, platform::Vector3 feet, const std::string& faction, const Modules& m) {
  Agent a;
  a.go = testsupport::MakeCapsuleAgent(name, feet).object;
  a.go->SetActive(false);
  vandrel::AgentBuilder b(*a.go);
  b.With<vandrel::Identity>();
  if (m.awareness) {
    b.With<vandrel::Awareness>([&a](vandrel::Awareness& aware) {
      a.aware = &aware;
      aware.checkLOS = false;
      aware.updateTime = 0.2f;
    });
  }
  if (m.health) b.With<vandrel::Health>([&a](vandrel::Health& h) { a.health = &h; });
  if (m.signals) b.With<vandrel::AISignalReceiver>([&a](vandrel::AISignalReceiver& r) { a.signals = &r; });
  if (m.movement) b.With<vandrel::MovementController>([&a](vandrel::MovementController& mc) { a.move = &mc; });
  if (m.effects) b.With<vandrel::EffectsBuilder>([&a](vandrel::EffectsBuilder& e) { a.effects = &e; });
  if (m.targeting) {
    b.With<vandrel::TargetController>([&a](vandrel::TargetController& t) {
      a.target = &t;
      t.useCustomTargetCode = true;
    });
  }
  if (m.brain) b.With<vandrel::Brain>([&a](vandrel::Brain& brain) { a.brain = &brain; });
  b.Faction(faction, {"Red"}, {"Blue"});
  b.Build();
  a.cache = b.Get<vandrel::PerformanceCache>();
  return a;
}

}  // namespace backuptest
