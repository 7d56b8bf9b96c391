#include "game/scenes/minigun_rotator.h"

#include "agents/sense/target_controller.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

namespace {
constexpr float kDegreesPerSpeed = 5.0f;  // degrees per second for each unit of speed
}

void MinigunRotator::Start() {
  if (!targetController) {
    platform::Debug::Log("YOUR MINIGUN ROTATOR DOES NOT HAVE ASSIGNED TARGET CONTROLLER!");
    canRotate = false;
    return;
  }
  canRotate = true;
}

void MinigunRotator::FixedUpdate() {
  // A controller destroyed after start reads as empty and stops the spin.
  if (canRotate && targetController && targetController->canRangedAttack) DoRotate();
}

void MinigunRotator::DoRotate() {
  transform().Rotate(platform::Vector3(0.0f, 0.0f, kDegreesPerSpeed * platform::Time::fixedDeltaTime * speed));
}

}  // namespace game
