#include "agents/motion/ragdoll_animator.h"

#include <string>

#include "agents/core/log.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "Ragdoll Animator";
}  // namespace

void RagdollAnimator::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("Restore", &RagdollAnimator::Restore);
}

void RagdollAnimator::Start() {
  FindOwnParts();
  // A death effect may have switched the body before this first run; the start mode must not undo it.
  if (stateSet_) return;
  if (startMode == RagdollStartMode::RagdollOff) {
    Deactivate();
  } else {
    Activate();
  }
}

void RagdollAnimator::FindOwnParts() {
  if (partsFound_) return;
  partsFound_ = true;
  ownCollider = GetComponent<platform::Collider>();
  ownRigidbody = GetComponent<platform::Rigidbody>();
  if (!ownCollider) LogWarning(kTag, gameObject().name + " has no collider of its own; the ragdoll leaves it out.");
}

void RagdollAnimator::Activate() {
  FindOwnParts();
  stateSet_ = true;
  if (onDeactivateRestorePosition) {
    savedPosition = transform().position();
    savedRotation = transform().rotation();
    poseSaved_ = true;
  }
  SetAnimatorEnabled(false);
  SetBones(true);
  if (ownCollider) ownCollider->SetEnabled(false);
  HoldOwnBody();
  ragdoll_ = true;
  if (autoDeactivate && restoreTime != 0.0f) Invoke("Restore", restoreTime);
}

void RagdollAnimator::Deactivate() {
  FindOwnParts();
  stateSet_ = true;
  SetAnimatorEnabled(true);
  if (onDeactivateRestorePosition && poseSaved_) transform().SetPositionAndRotation(savedPosition, savedRotation);
  SetBones(false);
  if (ownCollider) ownCollider->SetEnabled(true);
  ReleaseOwnBody();
  ragdoll_ = false;
}

void RagdollAnimator::Restore() {
  CancelInvoke("Restore");
  Deactivate();
}

void RagdollAnimator::SetAnimatorEnabled(bool value) {
  platform::Animator* animator = GetComponent<platform::Animator>();
  if (animator) {
    animator->SetEnabled(value);
    return;
  }
  if (warnedNoAnimator_) return;
  warnedNoAnimator_ = true;
  LogWarning(kTag, gameObject().name + " has no animator; only the physics side is switched.");
}

// Bones are searched at each switch, on the active part of the body only: bones in inactive
// children keep their settings.
void RagdollAnimator::SetBones(bool physics) {
  for (platform::Rigidbody* body : GetComponentsInChildren<platform::Rigidbody>()) {
    if (ownRigidbody == body) continue;
    body->isKinematic = !physics;
    body->detectCollisions = physics;
  }
  if (!physics) {
    for (platform::CharacterJoint* joint : GetComponentsInChildren<platform::CharacterJoint>())
      joint->enableProjection = true;
  }
  for (platform::Collider* collider : GetComponentsInChildren<platform::Collider>()) {
    if (ownCollider == collider || collider->isTrigger) continue;
    collider->SetEnabled(physics);
  }
}

// With its collider off, a dynamic own body would fall through the floor under the ragdoll; it is
// held kinematic while the ragdoll lasts and handed back as it was.
void RagdollAnimator::HoldOwnBody() {
  platform::Rigidbody* body = ownRigidbody.get();
  if (!body) return;
  if (!ownHeld_) ownWasKinematic_ = body->isKinematic;
  ownHeld_ = true;
  body->isKinematic = true;
}

void RagdollAnimator::ReleaseOwnBody() {
  platform::Rigidbody* body = ownRigidbody.get();
  if (!body || !ownHeld_) return;
  ownHeld_ = false;
  body->isKinematic = ownWasKinematic_;
}

}  // namespace vandrel
