#pragma once
// Gives the agent on the same object a random top speed, once, at the first run.

#include "platform/core/behaviour.h"

namespace game {

class SetRandomMoveSpeed : public platform::Behaviour {
 public:
  float minSpd = 160.0f;  // both ends included
  float maxSpd = 300.0f;

  void Start() override;
};

}  // namespace game
