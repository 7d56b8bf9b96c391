#pragma once
// Moves a projectile: a straight flight along its own forward axis in every physics step, or one
// push of its rigidbody each time it is put into play (pooled projectiles are pushed anew).

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace vandrel {

class Projectile : public platform::Behaviour {
 public:
  float bulletForce = 25.0f;                       // world units per second, or the force of the one push
  bool useRigidbodyForce = false;                  // push the rigidbody once instead of flying by the transform
  platform::Ref<platform::Transform> myTransform;  // own transform, taken at the first run

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  // Not a framework module (no module cache looks at it): checks its own settings when put into play.
  void CheckAuthoredSettings();
};

}  // namespace vandrel
