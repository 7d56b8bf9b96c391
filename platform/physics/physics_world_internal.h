#pragma once
// Helpers shared by the physics world's sources; not part of the engine's interface.

#include <cmath>

#include "platform/physics/physics_world.h"

namespace platform::physics_detail {

// Broadphase groups of the query world: triggers meet everything, solids meet only triggers.
constexpr int kQuerySolid = 1;
constexpr int kQueryTrigger = 2;
constexpr int kQueryBodySolid = 4;
constexpr int kQueryAll = kQuerySolid | kQueryTrigger | kQueryBodySolid;
// Groups of the simulation world: static colliders meet bodies, bodies meet everything.
constexpr int kSimStatic = 1;
constexpr int kSimBody = 2;
// User index of simulation objects, to tell a static collider from a rigidbody.
constexpr int kStaticTag = 1;
constexpr int kBodyTag = 2;
// A manifold point this close counts as touching.
constexpr float kTouchDistance = 0.005f;
constexpr float kMinMass = 1e-6f;

inline Collider::Body* BodyOf(const btCollisionObject* o) { return static_cast<Collider::Body*>(o->getUserPointer()); }

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Works out the pairs of the query world: spheres, capsules and boxes exactly, here; meshes and
// two boxes through Bullet's contact manifolds.
void QueryNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
// Whether the pair's overlap is worked out exactly (no manifold of Bullet's stands for it).
bool OverlapIsExact(const Collider::Body& x, const Collider::Body& y);
// Whether the pair is left untracked: neither side hears contacts and their overlap is exact.
bool NeitherHears(const Collider::Body& x, const Collider::Body& y);

inline bool PassesFilter(const Collider::Body* b, const PhysicsWorld::Filter& f) {
  if (!((f.layerMask >> (b->layer & 31)) & 1)) return false;
  return f.triggers || !b->trigger;
}

}  // namespace platform::physics_detail
