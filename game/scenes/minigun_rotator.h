#pragma once
// Spins a minigun barrel about its own forward axis while its agent can fire at range.
// Cost: one flag check per physics step.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class TargetController;
}

namespace game {

class MinigunRotator : public platform::Behaviour {
 public:
  bool canRotate = false;                                     // set at start: a target controller is assigned
  float speed = 5.0f;                                         // spin rate factor: 5 x speed degrees per second
  platform::Ref<vandrel::TargetController> targetController;  // the agent's targeting; may be empty

  void Start() override;
  void FixedUpdate() override;
  // One spin step of the physics step's length.
  void DoRotate();
};

}  // namespace game
