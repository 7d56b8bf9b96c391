#pragma once
// Lets the agent on this object turn: switches its movement controller's turning on at start.

#include "platform/core/behaviour.h"

namespace game {

class RotationEnable : public platform::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
