#pragma once
// A simulated body. Objects without one are static or moved by their transform.

#include "platform/core/behaviour.h"
#include "platform/physics/collision.h"

namespace platform {

class Rigidbody : public Behaviour {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;
  bool freezeRotation = false;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& v);
  Vector3 position() const;
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, weaker with distance up to `radius` (0: no falloff); `upwardsModifier`
  // moves the apparent centre down so bodies are also lifted.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  struct Body;
  Body* body() const { return body_; }

 private:
  Body* body_ = nullptr;  // owned by the physics world
  Vector3 pendingVelocity_{0.0f};
};

}  // namespace platform
