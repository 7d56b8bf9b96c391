#include "agents/brain/ai_signal_receiver.h"

namespace vandrel {

void AISignalReceiver::Send(const std::string& text) {
  lastMessage = text;
  messageReceived = true;
}

void AISignalReceiver::Clear() {
  messageReceived = false;
  lastMessage.clear();
}

}  // namespace vandrel
