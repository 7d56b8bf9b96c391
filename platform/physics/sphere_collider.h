/*
 * Hands a sphere's local centre and radius to callers as a ColliderShape built afresh per call.
 */
#pragma once
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  Vector3 center{0.0f};  // local
  float radius = 0.5f;

  // The radius goes in x alone: 0.5 gives {0.5, 0, 0}.
  ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, center, {radius, 0.0f, 0.0f}}; }
};

}  // namespace platform
