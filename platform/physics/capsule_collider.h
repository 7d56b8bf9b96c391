#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A capsule along the local y axis.
class CapsuleCollider : public Collider {
 public:
  Vector3 center{0.0f};  // local
  float radius = 0.5f;
  float height = 2.0f;  // full height including the caps

  ColliderShape shape() const override { return {ColliderShape::Kind::Capsule, center, {radius, height, 0.0f}}; }
};

}  // namespace platform
