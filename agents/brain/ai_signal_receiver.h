#pragma once
// The agent's signal mailbox: the latest text, and independently a location and an object, put
// there by other agents or by authored scripts.

#include <string>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}

namespace vandrel {

class AISignalReceiver : public Base, public SignalMailbox {
 public:
  void RegisterWith(PerformanceCache& cache) override;
  bool messageReceived = false;            // set by Send, cleared by Clear; for scripts to poll
  platform::Vector3 signalLocation{0.0f};  // set by SetDestination; zero: never set

  // Replaces the text and raises `messageReceived`.
  void Send(const std::string& text) override;
  const std::string& ReadMessage() const { return lastMessage; }
  // Empties the text and lowers `messageReceived`; the location stays.
  void Clear();
  void SetDestination(const platform::Vector3& location) { signalLocation = location; }
  platform::Vector3 ReadDestination() const { return signalLocation; }
  void SetTarget(platform::GameObject* object) { signalTarget = object; }

 private:
  std::string lastMessage;
  platform::Ref<platform::GameObject> signalTarget;  // stored for senders; nothing reads it back
};

}  // namespace vandrel
