#pragma once
// Switches an agent's body between animation and physics. The agent's object carries its own
// collider and rigidbody (the body that moves it); its children carry the ragdoll bones:
// rigidbodies joined by character joints, each with a collider. Trigger colliders (weapon and
// sensor volumes) are not bones and are left alone.

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {
class Collider;
class Rigidbody;
class Animator;
}  // namespace platform

namespace vandrel {

class RagdollAnimator : public Base, public AgentRagdoll {
 public:
  enum class RagdollStartMode { RagdollOn = 0, RagdollOff = 1 };

  // Authored settings.
  RagdollStartMode startMode = RagdollStartMode::RagdollOff;  // the state set at the first run
  bool autoDeactivate = false;                                // after an activation, switch back by itself
  float restoreTime = 3.0f;                                   // seconds from an activation to the switch back; 0: never
  bool onDeactivateRestorePosition = false;  // an activation saves the pose, the next deactivation restores it

  void BindCalls(platform::CallTable& table) override;
  // Looks up the own collider and rigidbody, then sets the state of `startMode` unless an
  // Activate or Deactivate already ran.
  void Start() override;

  // Animation off, bones to physics, own collider off, own rigidbody held kinematic.
  void Activate() override;
  // Animation on, bones kinematic without collisions, own collider and rigidbody as they were.
  void Deactivate();
  // Cancels a pending "Restore", then Deactivate. Scheduled by the name "Restore".
  void Restore();

  bool isRagdoll() const { return ragdoll_; }

 private:
  void FindOwnParts();
  void SetAnimatorEnabled(bool value);
  void SetBones(bool physics);
  void HoldOwnBody();
  void ReleaseOwnBody();

  platform::Vector3 savedPosition{0.0f};
  platform::Quaternion savedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Ref<platform::Collider> ownCollider;    // the first collider on the agent's own object
  platform::Ref<platform::Rigidbody> ownRigidbody;  // the rigidbody on the agent's own object
  bool poseSaved_ = false;
  bool partsFound_ = false;
  bool stateSet_ = false;  // an Activate or Deactivate has run
  bool ragdoll_ = false;
  bool ownWasKinematic_ = false;  // the own rigidbody's setting before the ragdoll took it
  bool ownHeld_ = false;          // the ragdoll state holds the own rigidbody kinematic
  bool warnedNoAnimator_ = false;
};

}  // namespace vandrel
