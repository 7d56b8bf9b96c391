#pragma once
// A simulated body. Objects without one are static or moved by their transform.
//
// The body's colliders are those on its object and its children that have no nearer rigidbody.
// Forces added in one fixed step act in the next physics step; impulses and velocity changes act
// on the velocity at once.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collision.h"

namespace platform {

// A switch of a rigidbody that decides where its colliders stand in the query world. Assignments
// are counted, so that queries in a row need not look at every rigidbody for a change.
class LinkSetting {
 public:
  LinkSetting(bool value) : value_(value) {}  // NOLINT: a plain switch to read and assign
  LinkSetting(const LinkSetting&) = default;
  LinkSetting& operator=(bool value) {
    value_ = value;
    ++assignments;
    return *this;
  }
  LinkSetting& operator=(const LinkSetting& other) { return *this = other.value_; }
  operator bool() const { return value_; }  // NOLINT: read as the bool it is

  static inline uint64_t assignments = 0;

 private:
  bool value_;
};

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass = 1.0f;          // kg; values at or below zero are treated as a tiny positive mass
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  LinkSetting isKinematic = false;      // moved by its transform (or MovePosition), pushes others, not pushed
  LinkSetting detectCollisions = true;  // off: its colliders take part in no contact and no query
  bool freezeRotation = false;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& v);
  Vector3 position() const;
  // Moves the body to `p` (and `q`) in the next physics step.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, weaker with distance up to `radius` (0: no falloff); `upwardsModifier`
  // moves the apparent centre down so bodies are also lifted. Nothing beyond `radius`.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  struct Body;

 private:
  friend class PhysicsWorld;
  friend class Collider;   // asks whether the body is in the world
  Body* body_ = nullptr;   // owned by the physics world
  Body* spare_ = nullptr;  // owned here: the body kept while disabled, taken back when enabled
  // Kept while the body is out of the world (disabled, not yet added), handed over when it joins.
  Vector3 pendingVelocity_{0.0f};
  Vector3 pendingAngularVelocity_{0.0f};
  bool warnedInput_ = false;  // a non-finite value was refused and reported once
};

}  // namespace platform
