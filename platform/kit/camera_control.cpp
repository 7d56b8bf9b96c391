/*
 * Places the camera eyeHeight above the player's position in LateUpdate, leaving its rotation
 * alone.
 */
#include "platform/kit/camera_control.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace platform {

CameraControl* CameraControl::OnMainCamera() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<CameraControl>() : nullptr;
}

void CameraControl::LateUpdate() {
  GameObject* player = playerObj.get();
  // A camera parented under the player already moves with it.
  if (!player || transform().IsChildOf(player->transform())) return;
  transform().SetPosition(player->transform().position() + Vector3(0.0f, eyeHeight, 0.0f));
}

}  // namespace platform
