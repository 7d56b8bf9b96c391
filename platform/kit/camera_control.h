#pragma once
// The shooter kit's camera control, on the main camera: it names the player object and the weapon
// root, and keeps the camera at the player's eyes when it is not the player's child.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;

class CameraControl : public Behaviour {
 public:
  Ref<GameObject> playerObj;  // the object with the player controller
  Ref<GameObject> weaponObj;  // the weapon root: the weapon list sits among its children
  float eyeHeight = 1.6f;     // above the player's position, world units

  // The camera control on the main camera, or nullptr.
  static CameraControl* OnMainCamera();

  void LateUpdate() override;
};

}  // namespace platform
