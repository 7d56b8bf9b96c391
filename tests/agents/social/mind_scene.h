#pragma once
// Small agents for the goal, emotion and dialogue tests: an object with its module cache and the modules a
// test asks for, and a probe that records the named messages the modules send.

#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "agents/social/dialogue_controller.h"
#include "agents/social/emotion_controller.h"
#include "agents/social/goal_controller.h"
#include "platform/core/game_object.h"
#include "tests/support/scene_kit.h"

namespace mindtest {

// Records, in order, the names of the messages it receives.
class MessageProbe : public platform::Behaviour {
 public:
  std::vector<std::string> heard;

  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Reached", &MessageProbe::Reached);
    table.Bind("Hello", &MessageProbe::Hello);
    table.Bind("Wave", &MessageProbe::Wave);
  }
  void Reached() { heard.emplace_back("Reached"); }
  void Hello() { heard.emplace_back("Hello"); }
  void Wave() { heard.emplace_back("Wave"); }

  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& h : heard) n += h == name;
    return n;
  }
};

struct Parts {
  bool cache = true;
  bool brain = true;
  bool movement = false;
  bool targeting = false;
  bool health = false;
  bool awareness = false;
  bool emotion = false;
  bool dialogue = false;
  bool goals = false;
  std::string faction;             // non-empty: an Identity of this faction
  std::vector<std::string> flags;  // brain flags, all off
};

struct Agent {
  platform::GameObject* go = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  vandrel::Brain* brain = nullptr;
  vandrel::MovementController* move = nullptr;
  vandrel::TargetController* target = nullptr;
  vandrel::Health* health = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::Identity* identity = nullptr;
  vandrel::EmotionController* emotion = nullptr;
  vandrel::DialogueController* dialogue = nullptr;
  vandrel::GoalController* goals = nullptr;
  MessageProbe* probe = nullptr;
};

// A capsule agent standing at `feet` with the modules asked for, the module cache first and the brain
// last. Targeting picks nothing by itself (custom target code).
inline Agent MakeAgent(const std::string& name, const Parts& parts = {}, platform::Vector3 feet = {0, 0, 0}) {
  Agent a;
  a.go = testsupport::MakeCapsuleAgent(name, feet).object;
  auto add = [&a]<class T>(T*& slot, bool wanted) {
    if (wanted) slot = a.go->AddComponent<T>();
  };
  add(a.cache, parts.cache);
  add(a.move, parts.movement);
  add(a.target, parts.targeting);
  if (a.target) a.target->useCustomTargetCode = true;
  add(a.health, parts.health);
  add(a.aware, parts.awareness);
  add(a.identity, !parts.faction.empty());
  if (a.identity) {
    a.identity->faction = parts.faction;
    a.identity->charName = name;
  }
  add(a.emotion, parts.emotion);
  add(a.dialogue, parts.dialogue);
  add(a.goals, parts.goals);
  add(a.probe, true);
  add(a.brain, parts.brain);
  if (a.brain)
    for (const std::string& f : parts.flags) a.brain->flags.push_back({f, false});
  return a;
}

// A plain scene object with an Identity: a partner to talk to, a target to walk to.
inline platform::GameObject* MakeActor(const std::string& name, const std::string& faction,
                                       platform::Vector3 feet = {0, 0, 0}) {
  platform::GameObject* go = testsupport::MakeCapsuleAgent(name, feet).object;
  auto* id = go->AddComponent<vandrel::Identity>();
  id->charName = name;
  id->faction = faction;
  return go;
}

}  // namespace mindtest
