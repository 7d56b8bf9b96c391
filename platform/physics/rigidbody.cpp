/*
 * Reads and changes the motion of a body that may or may not be in the physics world at the
 * moment. A non-null body_ means it is in, and calls then go to its Bullet body; otherwise
 * velocities wait in the pending fields and moves go straight to the transform. Vector and
 * rotation inputs pass Accept first, so a refused value changes no motion. Forces and torques also
 * copy the public settings to Bullet before acting, and the relative and explosion forces end in
 * AddForce.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/debug.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A non-finite push would poison the simulation; it is refused with one warning per body.
bool Accept(const Rigidbody& rb, const Vector3& v, const char* what, bool& warned) {
  // All callers pass the same warnedInput_, so after SetVelocity has warned, a bad AddForce on
  // that body is refused silently.
  if (Finite(v)) return true;
  if (!warned)
    Debug::LogWarning(std::string("Rigidbody.") + what + ": ignored a non-finite value on \"" + rb.gameObject().name +
                      "\"");
  warned = true;
  return false;
}

// The body's Bullet settings follow the fields before any change of motion, so that a mass set
// just before an impulse is the one used.
btRigidBody* Synced(Rigidbody::Body* b) {
  if (!b) return nullptr;
  PhysicsWorld::Get().SyncRigidbodySettings(*b);
  return b->body.get();
}

}  // namespace

// The body pointers, pending velocities and warning flag are left at their defaults: a copied
// body_ or spare_ would give two components one body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      detectCollisions(other.detectCollisions),
      freezeRotation(other.freezeRotation) {}

// The body leaves the world before the spare is deleted; deleting a null spare does nothing.
Rigidbody::~Rigidbody() {
  if (body_) PhysicsWorld::Get().RemoveRigidbody(*this);
  delete spare_;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
  if (body_) PhysicsWorld::Get().RemoveRigidbody(*this);
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->body->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Accept(*this, v, "SetVelocity", warnedInput_)) return;
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
  if (!Accept(*this, v, "SetAngularVelocity", warnedInput_)) return;
  if (!body_) {
    pendingAngularVelocity_ = v;
    return;
  }
  body_->body->setAngularVelocity(ToBt(v));
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Accept(*this, p, "MovePosition", warnedInput_)) return;
  if (!body_) {
    transform().SetPosition(p);
    return;
  }
  // Only the target is recorded, so a second call before it is consumed replaces the first, and
  // position(), which reads the transform, is not changed here.
  body_->hasMovePosition = true;
  body_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  // The sum folds four components into one vector: a NaN or infinity in any of them leaves some
  // component of it non-finite.
  if (!Accept(*this, Vector3{q.x, q.y, q.z} + Vector3{q.w}, "MoveRotation", warnedInput_)) return;
  if (!body_) {
    transform().SetRotation(q);
    return;
  }
  body_->hasMoveRotation = true;
  body_->moveRotation = q;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Accept(*this, force, "AddForce", warnedInput_)) return;
  btRigidBody* b = Synced(body_);
  // The floor keeps the divisions below finite for a zero mass.
  const float m = std::max(mass, 1e-6f);
  if (!b) {
    // Out of the world only the instant modes can be kept, as a velocity to start with.
    if (mode == ForceMode::Impulse) pendingVelocity_ += force / m;
    if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
    return;
  }
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    // Multiplying by mass cancels Bullet's division by it: mass 2 and acceleration 3 give force 6,
    // which again accelerates by 3.
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
    // With mass 2, an impulse of 10 adds 5 to the velocity, readable at once.
    case ForceMode::Impulse: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force / m)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // The finite check runs on the turned vector, so a warning names AddForce.
  AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Accept(*this, torque, "AddTorque", warnedInput_)) return;
  btRigidBody* b = Synced(body_);
  // Unlike AddForce, nothing is kept for a body out of the world; the torque is dropped in every
  // mode.
  if (!b || isKinematic || freezeRotation) return;
  const float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  switch (mode) {
    case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
    // Adds one fixed step's worth at once: 5 with a step of 0.02 adds 0.1 radians per second,
    // whatever the inertia.
    case ForceMode::Acceleration: b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * dt)); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque)); break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!Accept(*this, position, "AddExplosionForce", warnedInput_)) return;
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    // Called only for its warning, since at least one of the three numbers is known to be
    // non-finite.
    Accept(*this, Vector3{force, radius, upwardsModifier}, "AddExplosionForce", warnedInput_);
    return;
  }
  // Distance is measured to the nearest point of the body's colliders, so a large body next to
  // the blast is reached even when its centre lies outside the radius.
  const Vector3 centre = this->position();
  float distance = glm::distance(position, centre);
  if (body_) {
    for (const Collider::Body* m : body_->members)
      distance = std::min(distance, glm::distance(shape_math::ClosestPoint(m->frame, position), position));
  }
  if (radius > 0.0f && distance > radius) return;
  // Force 100 with radius 10 at distance 4 pushes with 60, fading to 0 at the radius. A radius of
  // zero or less means full force at any distance.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered point; the falloff above keeps the real one.
  const Vector3 apparent = position - Vec3::up * upwardsModifier;
  Vector3 dir = Vec3::Normalize(centre - apparent);
  // A blast exactly at the centre has no direction, so it pushes straight up.
  if (dir == Vec3::zero) dir = Vec3::up;
  AddForce(dir * (force * falloff), mode);
}

}  // namespace platform
