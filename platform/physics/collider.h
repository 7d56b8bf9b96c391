#pragma once
// Colliders keep a collision object of the physics world in step with their transform.
//
// Authored values (isTrigger, the shape fields of the subclasses, the object's layer and transform)
// may change at any time. Queries see moved transforms at once, and everything about a collider
// added since the last physics step; other changes count from the next step (or
// Physics::SyncTransforms). MeshCollider data edited in place needs MarkShapeDirty unless its sizes
// change.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/collision.h"

namespace platform {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const;
};

// What a collider's geometry is, in its object's local space. Meshes carry their data themselves.
struct ColliderShape {
  enum class Kind { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  Vector3 center{0.0f};
  Vector3 size{0.0f};  // box: full size; sphere: x = radius; capsule: x = radius, y = full height
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;

  // World-space box around the collider, from its current transform (also while disabled).
  Bounds bounds() const;
  // The enabled rigidbody on this object or its nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // Nearest point on the collider to `p` (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  // Whether `p` lies inside the collider's volume (never for meshes, which have no inside).
  bool ContainsPoint(const Vector3& p) const;
  // Whether the collider was moved by its transform (not by a rigidbody) after the physics step in
  // which it joined the world: a moving collider from then on, until it leaves the world.
  bool movedByTransform() const;
  // In the physics world (active and enabled), without a rigidbody and never moved by its
  // transform: level geometry.
  bool isStatic() const;
  // Appends the collider's surface as world-space triangles (three indices each into `vertices`).
  void CollectTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;

  void OnEnable() override;
  void OnDisable() override;

  // The geometry the subclass describes.
  virtual ColliderShape shape() const { return {}; }
  // Asks the physics world to rebuild the collision shape (meshes whose data changed in place).
  virtual void MarkShapeDirty();

  struct Body;

 private:
  friend class PhysicsWorld;
  Body* body_ = nullptr;   // owned by the physics world
  Body* spare_ = nullptr;  // owned here: the body kept while disabled, taken back when enabled
};

}  // namespace platform
