#pragma once
// What queries and contacts report.

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, may be null
  Transform* transform = nullptr;  // the rigidbody's object where there is one, else the collider's
};

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other rigidbody, may be null
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity{0.0f};  // the other's velocity relative to this one, as they met
  ContactPoint contacts[1];        // normal points from the other collider toward this one
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace platform
