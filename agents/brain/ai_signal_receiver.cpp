/*
 * Keeps only the latest signal text: a second Send overwrites an unread first, and even an empty
 * text raises the flag.
 */
#include "agents/brain/ai_signal_receiver.h"

#include "agents/core/performance_cache.h"

namespace vandrel {

void AISignalReceiver::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.signalMod, this, PerformanceCache::Switched::Signals);
}

void AISignalReceiver::Send(const std::string& text) {
  lastMessage = text;
  messageReceived = true;
}

void AISignalReceiver::Clear() {
  messageReceived = false;
  lastMessage.clear();
}

}  // namespace vandrel
