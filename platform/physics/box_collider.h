#pragma once
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 center{0.0f};  // local
  Vector3 size{1.0f};    // local, full size

  ColliderShape shape() const override { return {ColliderShape::Kind::Box, center, size}; }
};

}  // namespace platform
