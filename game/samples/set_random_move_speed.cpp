#include "game/samples/set_random_move_speed.h"

#include "agents/motion/movement_controller.h"
#include "platform/core/random.h"

namespace game {

void SetRandomMoveSpeed::Start() {
  // An agent without a movement controller has no speed to set.
  if (auto* movement = GetComponent<vandrel::MovementController>())
    movement->topSpeed = platform::Random::Range(minSpd, maxSpd);
}

}  // namespace game
