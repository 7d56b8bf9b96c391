#pragma once
// Logs the health module's named messages that a level author routes to it ("IGotHit" with the
// damage, "IAmRegeneratingHealth").

#include "platform/core/behaviour.h"

namespace game {

class CustomSendMessageTest : public platform::Behaviour {
 public:
  void BindCalls(platform::CallTable& table) override;

  void IAmRegeneratingHealth();

 private:
  void IGotHit(float damageSent);
};

}  // namespace game
