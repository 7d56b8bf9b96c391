#pragma once
// The physics world's records of colliders, rigidbodies and joints, and the Bullet objects they own.
// Internal to platform/physics: components only hold pointers to them.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/query_grid.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_math.h"

namespace platform {

// Conversions between the engine's maths and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }

// One link of a transform chain as last seen, to notice moves without hooks in Transform.
struct PoseKey {
  const Transform* transform = nullptr;
  Vector3 localPosition{0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};
};

// What a trigger-pair collection compares of a collider: its round axis or box, as last synced.
struct PairShape {
  bool poseValid = false;
  bool round = false;
  ShapeFrame frame;
  Vector3 segA{0.0f}, segB{0.0f};
  float reach = 0.0f;  // of the sphere about frame.center holding the shape
};

struct Collider::Body {
  // What a query reads of each collider it meets, together at the front: a sight scan meets
  // thousands of records scattered in memory, and each line of one it reads may be a cache miss.
  // The queries fetch the first three lines ahead (FetchQueryFields).
  uint64_t mark = 0;  // query stamp: already taken by the current query
  uint64_t seq = 0;   // creation order of the collider, for deterministic ordering
  int layer = 0;      // as last synced, with trigger
  bool trigger = false;
  bool poseValid = false;
  bool inQuery = false;
  bool round = false;  // a sphere or capsule: the segment below with frame.dims.x about it
  Rigidbody::Body* rb = nullptr;
  const Transform* transform = nullptr;
  GameObject* object = nullptr;    // the owner's, which a component keeps for life
  Ref<Collider> handle;            // the owner's, for the pairs it makes
  Vector3 segA{0.0f}, segB{0.0f};  // world ends of the axis segment (one point for spheres)
  float reach = 0.0f;              // radius of the sphere about the segment's middle holding the shape
  ColliderShape shape;             // as last built
  ShapeFrame frame;                // as last synced

  Collider* owner = nullptr;  // valid while registered
  size_t slot = 0;            // index in PhysicsWorld::colliders_

  // Shape as last built.
  Vector3 builtScale{0.0f};
  size_t meshVertexCount = 0;
  size_t meshIndexCount = 0;
  bool shapeDirty = true;
  std::vector<btScalar> meshVertices;  // scaled local vertices referenced by the mesh shape
  std::vector<int> meshIndices;
  std::vector<Vector3> meshLocal;  // the same vertices as vectors, for closest points
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> btShape;  // declared after the mesh data it reads, so freed first

  // Pose as last synced.
  std::vector<PoseKey> chain;
  btTransform world;
  Vector3 scale{1.0f};  // object's lossy scale at the last sync
  bool warnedPose = false;
  bool warnedMesh = false;
  Vector3 stepCenter{0.0f};  // frame centre at the end of the last step, for sweeps
  bool hasStepCenter = false;
  bool moved = false;  // moved by its transform since it joined: no longer a static collider

  // Links as last synced.
  bool attachDirty = true;  // the attached rigidbody must be looked up again
  bool relink = false;      // Bullet membership must be redone at the next sync
  uint64_t joinedStep = 0;  // the world's step count when the collider joined
  uint64_t pairRound = 0;   // the last trigger-pair collection that named it
  // Whether some behaviour hears its contacts, on its object or its rigidbody's: a trigger pair
  // whose sides both hear nothing is not kept. As of the last collection, beside: whether it heard
  // and the shape it was compared as, so that a collider that starts hearing takes up the pairs it
  // was in then, as if they had been kept.
  bool hears = true;
  bool heardAtLast = true;
  uint64_t shapeRound = 0;  // the collection `lastShape` is of
  PairShape lastShape;
  QueryGrid::Slot gridSlot;  // place in the query grid while in the query world
  bool detect = true;
  bool inStatics = false;
  bool inCompound = false;

  uint32_t firstPairLink = UINT32_MAX;  // its record's pairs in the query world's pair cache
  btCollisionObject query;
  btCollisionObject statics;
};

// Asks for the fields a query reads of a record (the first three cache lines) ahead of reading them.
inline void FetchQueryFields(const Collider::Body* b) {
  const char* front = reinterpret_cast<const char*>(b);
  for (size_t line = 0; line < 3; ++line) __builtin_prefetch(front + 64 * line);
}

struct Rigidbody::Body {
  Rigidbody* owner = nullptr;
  const Transform* transform = nullptr;
  size_t slot = 0;
  uint64_t seq = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider::Body*> members;  // in compound child order
  bool inWorld = false;
  bool rebuild = true;
  bool kinematic = false;
  bool detect = true;
  float mass = 1.0f;
  Vector3 lastPosition{0.0f};
  Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btVector3 stepStart{0, 0, 0};  // origin before the current physics step, for swept motion
  Vector3 stepVelocity{0.0f};    // velocity before the current step: the speed of an impact
  float sweepRadius = 0.0f;      // radius of the sphere swept for fast motion; 0: none
  bool hasMovePosition = false;
  Vector3 movePosition{0.0f};
  bool hasMoveRotation = false;
  Quaternion moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct CharacterJoint::Constraint {
  CharacterJoint* owner = nullptr;
  size_t slot = 0;
  std::unique_ptr<btConeTwistConstraint> cone;
  Rigidbody::Body* a = nullptr;
  Rigidbody::Body* b = nullptr;  // null: joined to the world
  Ref<Rigidbody> builtWith;      // connectedBody as it was when the constraint was made
};

}  // namespace platform
