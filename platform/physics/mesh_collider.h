#pragma once
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

// A static triangle mesh in local coordinates.
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
};

}  // namespace platform
