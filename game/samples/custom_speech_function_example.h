#pragma once
// Logs the named messages that a speech sends to the agent and to the player it talks to.

#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

class CustomSpeechFunctionExample : public platform::Behaviour {
 public:
  static constexpr std::string_view kOnAgentLine =
      "Custom function triggered on agent! This custom function was triggered by the Speech engine.";
  static constexpr std::string_view kOnPlayerLine =
      "Custom function triggered on PLAYER! This custom function was triggered by the Speech engine.";

  void BindCalls(platform::CallTable& table) override;

  void MyFunctionOnAgent();
  void MyFunctionOnPlayer();
};

}  // namespace game
