#pragma once
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

// A static triangle mesh in local coordinates.
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle; triangles with an index out of range are skipped

  ColliderShape shape() const override { return {ColliderShape::Kind::Mesh, Vector3{0.0f}, Vector3{0.0f}}; }
};

}  // namespace platform
