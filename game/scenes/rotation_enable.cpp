/*
 * Sets canRot once in Start; an object without a movement controller is skipped.
 */
#include "game/scenes/rotation_enable.h"

#include "agents/motion/movement_controller.h"

namespace game {

void RotationEnable::Start() {
  if (auto* movement = GetComponent<vandrel::MovementController>()) movement->canRot = true;
}

}  // namespace game
