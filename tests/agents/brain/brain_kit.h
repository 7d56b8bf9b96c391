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
#include "agents/core/agent_builder.h"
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
  vandrel::AgentBuilder b(name);
  b.At(position);
  Agent a;
  if (parts.movement) b.With<vandrel::MovementController>([&a](auto& m) { a.move = &m; });
  if (parts.targeting) {
    b.With<vandrel::TargetController>([&a](auto& t) {
      a.target = &t;
      t.useCustomTargetCode = true;
    });
  }
  if (parts.awareness) b.With<vandrel::Awareness>([&a](auto& m) { a.aware = &m; });
  if (parts.health) b.With<vandrel::Health>([&a](auto& m) { a.health = &m; });
  if (parts.signals) b.With<vandrel::AISignalReceiver>([&a](auto& m) { a.signals = &m; });
  if (parts.identity) b.With<vandrel::Identity>([&a](auto& m) { a.identity = &m; });
  b.With<MessageProbe>([&a](auto& m) { a.probe = &m; }).With<vandrel::Brain>([&a](auto& m) { a.brain = &m; });
  a.go = b.Build();
  a.cache = b.Get<vandrel::PerformanceCache>();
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
