#pragma once
// Small agents for the brain's tests: an object with its module cache, a brain and the modules a
// test asks for, plus a probe that records the named messages the brain's groups send.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace braintest {

inline const std::string kPrefix = "<color=green><b>{VANDREL} </b></color>";
inline std::string Tagged(const std::string& tag, const std::string& text) {
  return kPrefix + "<color=blue><b>{" + tag + "} </b></color>" + text;
}
inline std::string Warning(const std::string& tag, const std::string& text) {
  return kPrefix + "<color=red><b>{WARNING}{" + tag + "} </b></color>" + text;
}
// Number of recorded lines equal to `line`.
inline int ExactLines(const std::string& line) {
  int n = 0;
  for (const platform::LogLine& l : platform::Debug::Lines())
    if (l.text == line) ++n;
  return n;
}

// Records the messages "Ping" (with the time) and "Say" (with its text).
class MessageProbe : public platform::Behaviour {
 public:
  std::vector<float> pings;
  std::vector<std::string> said;
  std::function<void()> onPing;  // a test's hook, run inside the message

  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Ping", &MessageProbe::Ping);
    table.Bind("Say", &MessageProbe::Say);
  }
  void Ping() {
    pings.push_back(platform::Time::time);
    if (onPing) onPing();
  }
  void Say(std::string text) { said.push_back(std::move(text)); }
};

struct Parts {
  bool movement = true;
  bool targeting = true;
  bool awareness = false;
  bool health = false;
  bool signals = false;
  bool identity = false;
};

struct Agent {
  platform::GameObject* go = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  vandrel::Brain* brain = nullptr;
  vandrel::MovementController* move = nullptr;
  vandrel::TargetController* target = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::Health* health = nullptr;
  vandrel::AISignalReceiver* signals = nullptr;
  vandrel::Identity* identity = nullptr;
  MessageProbe* probe = nullptr;
};

// The target controller picks nothing by itself (custom target code), so a test sets the target.
inline Agent MakeAgent(const std::string& name, const Parts& parts = {}, platform::Vector3 position = {0, 0, 0}) {
  Agent a;
  a.go = platform::GameObject::Create(name);
  a.go->transform().SetPosition(position);
  a.cache = a.go->AddComponent<vandrel::PerformanceCache>();
  if (parts.movement) a.move = a.go->AddComponent<vandrel::MovementController>();
  if (parts.targeting) {
    a.target = a.go->AddComponent<vandrel::TargetController>();
    a.target->useCustomTargetCode = true;
  }
  if (parts.awareness) a.aware = a.go->AddComponent<vandrel::Awareness>();
  if (parts.health) a.health = a.go->AddComponent<vandrel::Health>();
  if (parts.signals) a.signals = a.go->AddComponent<vandrel::AISignalReceiver>();
  if (parts.identity) a.identity = a.go->AddComponent<vandrel::Identity>();
  a.probe = a.go->AddComponent<MessageProbe>();
  a.brain = a.go->AddComponent<vandrel::Brain>();
  return a;
}

// A group with no condition that pings the probe whenever it acts.
inline vandrel::AIActions& AddPingGroup(vandrel::Brain& brain, const std::string& name) {
  vandrel::AIActions& g = brain.AddBlankAction();
  g.Name = name;
  g.customScriptActions.doSendMessage = true;
  g.customScriptActions.functionName = "Ping";
  return g;
}

}  // namespace braintest
