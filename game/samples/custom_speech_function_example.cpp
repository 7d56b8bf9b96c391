/*
 * Answers two named messages with fixed log lines. The sender reaches the methods through the
 * names bound here, so changing a bound name cuts off speeches that still send the old one.
 */
#include "game/samples/custom_speech_function_example.h"

#include "platform/core/debug.h"

namespace game {

void CustomSpeechFunctionExample::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("MyFunctionOnAgent", &CustomSpeechFunctionExample::MyFunctionOnAgent);
  table.Bind("MyFunctionOnPlayer", &CustomSpeechFunctionExample::MyFunctionOnPlayer);
}

void CustomSpeechFunctionExample::MyFunctionOnAgent() { platform::Debug::Log(kOnAgentLine); }

void CustomSpeechFunctionExample::MyFunctionOnPlayer() { platform::Debug::Log(kOnPlayerLine); }

}  // namespace game
