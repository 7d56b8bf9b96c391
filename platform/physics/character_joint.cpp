/*
 * Ties the joint's presence in the physics world to the behaviour being enabled; disabling and
 * destruction both take it out, but just when a constraint exists.
 */
#include "platform/physics/character_joint.h"

#include "platform/physics/physics_world.h"

namespace platform {

// constraint_ stays null, since the world owns it for the original.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Behaviour(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit(other.swingLimit),
      twistLimit(other.twistLimit),
      enableProjection(other.enableProjection),
      projectionDistance(other.projectionDistance) {}

CharacterJoint::~CharacterJoint() {
  if (constraint_) PhysicsWorld::Get().RemoveJoint(*this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void CharacterJoint::OnDisable() {
  if (constraint_) PhysicsWorld::Get().RemoveJoint(*this);
}

}  // namespace platform
