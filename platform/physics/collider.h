#pragma once
// Colliders keep a collision object of the physics world in step with their transform.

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

class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;

  Bounds bounds() const;
  // The rigidbody on this object or its nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // Nearest point on the collider to `p` (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping.
  struct Body;
  Body* body() const { return body_; }
  virtual void MarkShapeDirty();

 protected:
  Body* body_ = nullptr;  // owned by the physics world
};

}  // namespace platform
