#pragma once
// A cone-twist joint between this object's rigidbody and `connectedBody` (the world when empty).
// `axis` is the twist axis in local space; `swingLimit` bounds the cone around it, `twistLimit` the
// turn about it.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {

class Rigidbody;

class CharacterJoint : public Behaviour {
 public:
  CharacterJoint() = default;
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};  // local
  Vector3 axis{1.0f, 0.0f, 0.0f};
  float swingLimit = 45.0f;         // degrees
  float twistLimit = 30.0f;         // degrees
  bool enableProjection = false;    // snap the bodies back together when they drift apart
  float projectionDistance = 0.1f;  // world units of drift tolerated before projection acts

  void OnEnable() override;
  void OnDisable() override;

  struct Constraint;

 private:
  friend class PhysicsWorld;
  Constraint* constraint_ = nullptr;  // owned by the physics world
};

}  // namespace platform
