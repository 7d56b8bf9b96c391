#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/pair_index.h"
#include "platform/physics/physics_world_internal.h"

namespace platform {

using namespace physics_detail;

namespace {

bool GroupsMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
         (b->m_collisionFilterGroup & a->m_collisionFilterMask);
}

class QueryPairFilter : public btOverlapFilterCallback {
 public:
  explicit QueryPairFilter(const PhysicsWorld& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!GroupsMeet(p0, p1)) return false;
    const auto* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const auto* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // A pair nobody would be told of is not made: a collider that starts hearing is put back, to
    // meet what it overlaps then.
    return world_.PairAllowed(*a, *b) && !NeitherHears(*a, *b);
  }

 private:
  const PhysicsWorld& world_;
};

int SimLayer(const btCollisionObject* o) {
  if (o->getUserIndex() == kStaticTag) return BodyOf(o)->layer;
  return static_cast<const Rigidbody::Body*>(o->getUserPointer())->owner->gameObject().layer;
}

class SimPairFilter : public btOverlapFilterCallback {
 public:
  explicit SimPairFilter(const PhysicsWorld& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!GroupsMeet(p0, p1)) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;  // joined bodies
    return !world_.IgnoresLayers(SimLayer(a), SimLayer(b));
  }

 private:
  const PhysicsWorld& world_;
};

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Kept for the whole process (never destroyed), so components torn down at exit still find it.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    Engine::Get().AddSubsystem(w);
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  hits_.reserve(256);
  candidates_.reserve(256);
  triggerPairs_.reserve(256);
  lastTriggerPairs_.reserve(256);
  collisionPairs_.reserve(256);
  lastCollisionPairs_.reserve(256);
  targets_.reserve(64);
  exitBuffers_.resize(4);
  events_.reserve(256);
  writeOrder_.reserve(64);
}

void PhysicsWorld::EnsureWorlds() {
  if (queryWorld_) return;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  queryDispatcher_->setNearCallback(&QueryNearCallback);
  queryPairs_ = std::make_unique<IndexedPairCache>();
  queryBroadphase_ = std::make_unique<btDbvtBroadphase>(queryPairs_.get());
  queryWorld_ = std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());
  queryWorld_->setForceUpdateAllAabbs(false);
  queryFilter_ = std::make_unique<QueryPairFilter>(*this);
  queryBroadphase_->getOverlappingPairCache()->setOverlapFilterCallback(queryFilter_.get());

  simDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  simBroadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  simWorld_ = std::make_unique<btDiscreteDynamicsWorld>(simDispatcher_.get(), simBroadphase_.get(), solver_.get(),
                                                        config_.get());
  simWorld_->setForceUpdateAllAabbs(false);
  simFilter_ = std::make_unique<SimPairFilter>(*this);
  simBroadphase_->getOverlappingPairCache()->setOverlapFilterCallback(simFilter_.get());
  simWorld_->setGravity(ToBt(Physics::gravity));
  placeholder_ = std::make_unique<btSphereShape>(0.05f);
}

void PhysicsWorld::DestroyWorlds() {
  simWorld_.reset();
  placeholder_.reset();
  solver_.reset();
  simBroadphase_.reset();
  simDispatcher_.reset();
  simFilter_.reset();
  queryWorld_.reset();
  queryBroadphase_.reset();
  queryPairs_.reset();
  queryDispatcher_.reset();
  queryFilter_.reset();
  config_.reset();
}

void PhysicsWorld::Reset() {
  ++aimLinks_;  // the aim records go stale
  for (auto* j : joints_) {
    DropJoint(*j);
    j->owner->constraint_ = nullptr;
    delete j;
  }
  joints_.clear();
  for (auto* b : colliders_) {
    Unlink(*b);
    b->owner->body_ = nullptr;
    delete b;
  }
  colliders_.clear();
  grid_.Clear();
  watches_.clear();
  fresh_.clear();
  for (auto* rb : bodies_) {
    TakeOutOfWorld(*rb);
    rb->owner->body_ = nullptr;
    delete rb;
  }
  bodies_.clear();
  DestroyWorlds();
  triggerPairs_.clear();
  lastTriggerPairs_.clear();
  listedSeqB_.clear();
  pairKeys_.clear();
  collisionPairs_.clear();
  lastCollisionPairs_.clear();
  events_.clear();
  hits_.clear();
  delivery_ = {};
  for (auto& row : layerIgnore_) row = 0;
  Physics::gravity = Vector3{0.0f, -9.81f, 0.0f};
  Physics::queriesHitTriggers = true;
  Physics::autoSyncTransforms = true;
}

bool PhysicsWorld::PairListsMatch() const {
  if (!queryPairs_) return true;
  size_t listed = 0;
  for (const auto* b : colliders_) listed += queryPairs_->Listed(*b);
  return queryPairs_->ListsMatch(listed);
}

size_t PhysicsWorld::LiveObjectCount() const {
  size_t n = joints_.size() + colliders_.size() + bodies_.size();
  if (queryWorld_) n += static_cast<size_t>(queryWorld_->getNumCollisionObjects());
  if (simWorld_) n += static_cast<size_t>(simWorld_->getNumCollisionObjects());
  return n;
}

// ---------------------------------------------------------------------------------------------
// Registration.

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.body_) return;
  ++aimLinks_;  // the aim records go stale
  EnsureWorlds();
  Collider::Body* b = TakeSpareBody(c);
  b->owner = &c;
  b->object = &c.gameObject();
  b->handle = &c;
  b->transform = &c.transform();
  b->seq = c.creationSeq();
  b->slot = colliders_.size();
  b->joinedStep = stepCount_;
  b->query.setUserPointer(b);
  b->statics.setUserPointer(b);
  b->statics.setUserIndex(kStaticTag);
  colliders_.push_back(b);
  watches_.push_back({b->transform});
  fresh_.push_back(&c);
  c.body_ = b;
  SyncCollider(*b);
  // Lines cast toward the object look its colliders up: the list is made as the object is set up,
  // not in the frames it is first seen.
  c.gameObject().CachedComponents<Collider>();
}

void PhysicsWorld::RemoveCollider(Collider& c, bool endContacts) {
  Collider::Body* b = c.body_;
  if (!b) return;
  ++aimLinks_;  // the aim records go stale
  if (endContacts) EndContactsOf(c);
  b = c.body_;  // an exit receiver may have removed it already
  if (!b) return;
  b->lastShape.poseValid = false;  // its pairs are over: should it come back, they begin anew
  Unlink(*b);
  colliders_[b->slot] = colliders_.back();
  colliders_[b->slot]->slot = b->slot;
  colliders_.pop_back();
  watches_[b->slot] = watches_.back();
  watches_.pop_back();
  c.body_ = nullptr;
  delete c.spare_;  // none while it had a body; kept safe all the same
  // Kept for the collider's next enabling (pooled objects come back often); freed with the collider.
  c.spare_ = b;
}

Collider::Body* PhysicsWorld::TakeSpareBody(Collider& c) {
  Collider::Body* b = c.spare_;
  c.spare_ = nullptr;
  if (!b) {
    b = new Collider::Body();
    // Room for the pose chains of most objects (a pooled one is parented under its pool while put
    // away), so that a pooled object's chain does not grow when it is first used in play.
    b->chain.reserve(kChainRoom);
    return b;
  }
  // Everything starts afresh but the memory: the built shape (still right if the shape and scale
  // are the same, which the next sync checks) and the buffers of the pose chain and mesh data.
  auto shape = std::move(b->btShape);
  auto meshArray = std::move(b->meshArray);
  auto meshVertices = std::move(b->meshVertices);
  auto meshIndices = std::move(b->meshIndices);
  auto meshLocal = std::move(b->meshLocal);
  auto chain = std::move(b->chain);
  const ColliderShape built = b->shape;
  const Vector3 builtScale = b->builtScale;
  const size_t meshVertexCount = b->meshVertexCount, meshIndexCount = b->meshIndexCount;
  const bool shapeDirty = b->shapeDirty;
  b->~Body();
  new (b) Collider::Body();
  chain.clear();
  b->chain = std::move(chain);
  b->meshVertices = std::move(meshVertices);
  b->meshIndices = std::move(meshIndices);
  b->meshLocal = std::move(meshLocal);
  b->meshArray = std::move(meshArray);
  b->btShape = std::move(shape);
  b->shape = built;
  b->builtScale = builtScale;
  b->meshVertexCount = meshVertexCount;
  b->meshIndexCount = meshIndexCount;
  // A mesh may have been edited in place while its collider was off: rebuilt as a new one would be.
  b->shapeDirty = shapeDirty || !b->btShape || built.kind == ColliderShape::Kind::Mesh;
  b->relink = true;  // joins the worlds at its first sync even when the kept shape still fits
  return b;
}

void PhysicsWorld::AddRigidbody(Rigidbody& r) {
  if (r.body_) return;
  ++aimLinks_;  // the aim records go stale
  EnsureWorlds();
  Rigidbody::Body* rb = r.spare_;
  r.spare_ = nullptr;
  // A body enabled again takes back its record and Bullet body, made fresh in the same memory.
  std::unique_ptr<btRigidBody> kept;
  std::unique_ptr<btCompoundShape> compound;
  if (rb) {
    kept = std::move(rb->body);
    compound = std::move(rb->compound);
    auto members = std::move(rb->members);
    rb->~Body();
    new (rb) Rigidbody::Body();
    members.clear();
    rb->members = std::move(members);
  } else {
    rb = new Rigidbody::Body();
  }
  rb->owner = &r;
  rb->transform = &r.transform();
  rb->seq = r.creationSeq();
  rb->slot = bodies_.size();
  if (compound) {
    EmptyCompound(*compound);
    rb->compound = std::move(compound);
  } else {
    rb->compound = std::make_unique<btCompoundShape>();
  }
  rb->mass = std::max(r.mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  btSphereShape(0.5f).calculateLocalInertia(rb->mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, rb->compound.get(), inertia);
  if (kept) {
    kept->~btRigidBody();
    new (kept.get()) btRigidBody(info);
    rb->body = std::move(kept);
  } else {
    rb->body = std::make_unique<btRigidBody>(info);
  }
  rb->body->setUserPointer(rb);
  rb->body->setUserIndex(kBodyTag);
  rb->body->setFlags(rb->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->body->forceActivationState(DISABLE_DEACTIVATION);
  rb->lastPosition = r.transform().position();
  rb->lastRotation = r.transform().rotation();
  rb->body->setWorldTransform(MakeTransform(rb->lastPosition, rb->lastRotation));
  rb->body->setLinearVelocity(ToBt(r.pendingVelocity_));
  rb->body->setAngularVelocity(ToBt(r.pendingAngularVelocity_));
  rb->kinematic = r.isKinematic;
  rb->detect = r.detectCollisions;
  bodies_.push_back(rb);
  r.body_ = rb;
  // Colliders below it now belong to it: queries resync them until the next step.
  for (auto* b : colliders_) {
    for (const PoseKey& k : b->chain) {
      if (k.transform != rb->transform) continue;
      b->attachDirty = true;
      fresh_.push_back(b->owner);
      break;
    }
  }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& r) {
  Rigidbody::Body* rb = r.body_;
  if (!rb) return;
  ++aimLinks_;  // the aim records go stale
  r.pendingVelocity_ = FromBt(rb->body->getLinearVelocity());
  r.pendingAngularVelocity_ = FromBt(rb->body->getAngularVelocity());
  TakeOutOfWorld(*rb);
  DropJointsOf(*rb);
  for (auto* b : colliders_) {
    if (b->rb != rb) continue;
    Unlink(*b);
    b->rb = nullptr;
    b->attachDirty = true;
    b->relink = true;
    fresh_.push_back(b->owner);  // unlinked above: queries would lose it until the next step
  }
  bodies_[rb->slot] = bodies_.back();
  bodies_[rb->slot]->slot = rb->slot;
  bodies_.pop_back();
  r.body_ = nullptr;
  delete r.spare_;  // none while it had a body; kept safe all the same
  r.spare_ = rb;    // kept for the next enabling, freed with the rigidbody
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  if (j.constraint_) return;
  EnsureWorlds();
  auto* c = new CharacterJoint::Constraint();
  c->owner = &j;
  c->slot = joints_.size();
  joints_.push_back(c);
  j.constraint_ = c;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  CharacterJoint::Constraint* c = j.constraint_;
  if (!c) return;
  DropJoint(*c);
  joints_[c->slot] = joints_.back();
  joints_[c->slot]->slot = c->slot;
  joints_.pop_back();
  j.constraint_ = nullptr;
  delete c;
}

// ---------------------------------------------------------------------------------------------
// Syncing colliders.

bool PhysicsWorld::PairAllowed(const Collider::Body& x, const Collider::Body& y) const {
  if (x.object == y.object) return false;
  if (x.rb && x.rb == y.rb) return false;
  return !IgnoresLayers(x.layer, y.layer);
}

void PhysicsWorld::SetIgnoreLayers(int a, int b, bool ignore) {
  const uint32_t bitB = 1u << b, bitA = 1u << a;
  layerIgnore_[a] = ignore ? (layerIgnore_[a] | bitB) : (layerIgnore_[a] & ~bitB);
  layerIgnore_[b] = ignore ? (layerIgnore_[b] | bitA) : (layerIgnore_[b] & ~bitA);
  // Bullet filters pairs only when they form: everything on the two layers joins its worlds anew.
  for (auto* c : colliders_)
    if (c->layer == a || c->layer == b) c->relink = true;
  for (auto* rb : bodies_) {
    const int layer = rb->owner->gameObject().layer;
    if (layer == a || layer == b) TakeOutOfWorld(*rb);
  }
}

bool PhysicsWorld::ReadPose(Collider::Body& b, bool& structureChanged) {
  structureChanged = false;
  bool poseChanged = false;
  size_t i = 0;
  for (const Transform* t = b.transform; t; t = t->parent(), ++i) {
    if (i >= b.chain.size() || b.chain[i].transform != t) {
      structureChanged = true;
      break;
    }
    const PoseKey& k = b.chain[i];
    if (k.localPosition != t->localPosition() || k.localRotation != t->localRotation() ||
        k.localScale != t->localScale())
      poseChanged = true;
  }
  if (!structureChanged && i != b.chain.size()) structureChanged = true;
  if (!structureChanged && !poseChanged && b.poseValid) return false;
  b.chain.clear();
  for (const Transform* t = b.transform; t; t = t->parent())
    b.chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
  const PoseKey& own = b.chain.front();
  watches_[b.slot] = {own.transform, b.chain.size() != 1, own.localPosition, own.localRotation, own.localScale};
  return true;
}

void PhysicsWorld::ComputeFrame(Collider::Body& b) {
  const Transform& t = *b.transform;
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  if (!Finite(position) || !Finite(rotation) || !Finite(scale)) {
    if (!b.warnedPose)
      Debug::LogWarning("Physics: collider on \"" + b.owner->gameObject().name +
                        "\" has a non-finite transform; it keeps its last valid place");
    b.warnedPose = true;
    return;
  }
  ShapeFrame f = shape_math::FrameOf(*b.owner);
  if (f.kind == ColliderShape::Kind::Mesh) {
    f.meshVertices = &b.meshLocal;
    f.meshTriangles = &b.meshIndices;
    f.meshScale = Vector3{1.0f};
  }
  b.frame = f;
  b.round = f.kind == ColliderShape::Kind::Sphere || f.kind == ColliderShape::Kind::Capsule;
  const Vector3 half =
      f.kind == ColliderShape::Kind::Capsule ? f.rotation * Vector3{0.0f, f.dims.y, 0.0f} : Vector3{0.0f};
  b.segA = f.center - half;
  b.segB = f.center + half;
  b.reach = f.dims.x + glm::length(half);
  b.scale = scale;
  b.world = MakeTransform(f.kind == ColliderShape::Kind::Mesh ? position : f.center, rotation);
  b.poseValid = true;
}

Rigidbody::Body* PhysicsWorld::FindAttachedBody(const Collider::Body& b) const {
  for (const Transform* t = b.transform; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->body_) return rb->body_;
    }
  }
  return nullptr;
}

void PhysicsWorld::SyncCollider(Collider::Body& b, bool poseMayHaveChanged) {
  bool structure = false;
  const bool poseChanged = poseMayHaveChanged && ReadPose(b, structure);
  const bool hadPose = b.poseValid;
  if (poseChanged) ComputeFrame(b);
  // Placing a new collider is not moving it; moving it in a later step makes it a mover for good.
  if (poseChanged && hadPose && !b.rb && stepCount_ > b.joinedStep) b.moved = true;
  bool relink = b.relink;
  if (structure || b.attachDirty) {
    hearingDirty_ = true;  // receivers on the rigidbody's object may have come or gone with it
    Rigidbody::Body* rb = FindAttachedBody(b);
    b.attachDirty = false;
    if (rb != b.rb) {
      Unlink(b);
      b.rb = rb;
      relink = true;
    }
  }
  const ColliderShape s = b.owner->shape();
  bool rebuild = b.shapeDirty || !(s == b.shape) || b.scale != b.builtScale;
  if (!rebuild && s.kind == ColliderShape::Kind::Mesh) {
    const auto* m = static_cast<const MeshCollider*>(b.owner);
    rebuild = m->vertices.size() != b.meshVertexCount || m->triangles.size() != b.meshIndexCount;
  }
  const bool trigger = b.owner->isTrigger;
  const int layer = b.owner->gameObject().layer & 31;
  const bool detect = !b.rb || b.rb->detect;
  if (rebuild || relink || trigger != b.trigger || layer != b.layer || detect != b.detect) {
    Unlink(b);
    b.trigger = trigger;
    b.layer = layer;
    b.detect = detect;
    b.relink = false;
    if (rebuild) {
      ComputeFrame(b);
      BuildShape(b);
    }
    Relink(b);
    return;
  }
  if (!poseChanged) return;
  if (b.inQuery) {
    b.query.setWorldTransform(b.world);
    UpdateQueryBox(b);
    PlaceInGrid(b);
  }
  if (b.inStatics) {
    b.statics.setWorldTransform(b.world);
    simWorld_->updateSingleAabb(&b.statics);
  }
}

void PhysicsWorld::BuildShape(Collider::Body& b) {
  b.btShape.reset();
  b.meshArray.reset();
  b.shapeDirty = false;
  b.shape = b.owner->shape();
  b.builtScale = b.scale;
  if (!b.poseValid) ComputeFrame(b);
  const ShapeFrame& f = b.frame;
  switch (b.shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(f.dims));
      box->setMargin(shape_math::BoxRounding(f.dims));
      b.btShape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: b.btShape = std::make_unique<btSphereShape>(f.dims.x); break;
    case ColliderShape::Kind::Capsule: b.btShape = std::make_unique<btCapsuleShape>(f.dims.x, 2.0f * f.dims.y); break;
    case ColliderShape::Kind::Mesh: BuildMeshShape(b); break;
    case ColliderShape::Kind::None: break;
  }
}

void PhysicsWorld::BuildMeshShape(Collider::Body& b) {
  const auto* m = static_cast<const MeshCollider*>(b.owner);
  b.meshVertexCount = m->vertices.size();
  b.meshIndexCount = m->triangles.size();
  b.meshLocal.clear();
  b.meshVertices.clear();
  b.meshIndices.clear();
  for (const Vector3& v : m->vertices) {
    const Vector3 p = v * b.scale;
    b.meshLocal.push_back(p);
    b.meshVertices.insert(b.meshVertices.end(), {p.x, p.y, p.z});
  }
  // Triangles pointing past the vertices, or at broken ones, are authoring mistakes: left out.
  const int n = static_cast<int>(m->vertices.size());
  auto usable = [&](int i) { return i >= 0 && i < n && Finite(b.meshLocal[static_cast<size_t>(i)]); };
  size_t skipped = 0;
  for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
    const int i0 = m->triangles[t], i1 = m->triangles[t + 1], i2 = m->triangles[t + 2];
    if (!usable(i0) || !usable(i1) || !usable(i2)) {
      ++skipped;
      continue;
    }
    b.meshIndices.insert(b.meshIndices.end(), {i0, i1, i2});
  }
  const size_t leftover = m->triangles.size() % 3;
  if ((skipped > 0 || leftover > 0) && !b.warnedMesh) {
    Debug::LogWarning("Physics: MeshCollider on \"" + b.owner->gameObject().name + "\" has " + std::to_string(skipped) +
                      " triangles with indices out of range or broken vertices and " + std::to_string(leftover) +
                      " indices left over; they are left out");
    b.warnedMesh = true;
  }
  b.frame.meshVertices = &b.meshLocal;
  b.frame.meshTriangles = &b.meshIndices;
  if (b.meshIndices.empty()) return;
  b.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), 3 * static_cast<int>(sizeof(int)), n,
      b.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  b.btShape = std::make_unique<btBvhTriangleMeshShape>(b.meshArray.get(), true);
}

void PhysicsWorld::UpdateQueryBox(Collider::Body& b) {
  btBroadphaseProxy* proxy = b.query.getBroadphaseHandle();
  if (!b.round || !proxy) {
    queryWorld_->updateSingleAabb(&b.query);
    return;
  }
  // Bullet's own box, grown as it grows it for contacts.
  btVector3 lo, hi;
  b.btShape->getAabb(b.world, lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (!((hi - lo).length2() < 1e12f)) {
    queryWorld_->updateSingleAabb(&b.query);  // Bullet sets aside what is far too large
    return;
  }
  // Still inside the box given last: nothing to tell. A round shape is answered exactly, so a box
  // wider than it only lets through more candidates; a box changed on every small move had Bullet
  // search for new pairs across a whole crowd standing on one spot.
  const btVector3& was0 = proxy->m_aabbMin;
  const btVector3& was1 = proxy->m_aabbMax;
  if (lo.x() >= was0.x() && lo.y() >= was0.y() && lo.z() >= was0.z() && hi.x() <= was1.x() && hi.y() <= was1.y() &&
      hi.z() <= was1.z())
    return;
  // Only a collider creeping out of its box gets the slack: one that left it behind in one step (a
  // bullet) would leave the next as fast, and a wider box only meets more.
  const float grow = TestAabbAgainstAabb2(lo, hi, was0, was1) ? kQueryBoxSlack : 0.0f;
  const btVector3 slack(grow, grow, grow);
  queryBroadphase_->setAabb(proxy, lo - slack, hi + slack, queryDispatcher_.get());
}

void PhysicsWorld::PlaceInGrid(Collider::Body& b) {
  const bool mesh = b.shape.kind == ColliderShape::Kind::Mesh;
  const Bounds bounds = mesh ? Bounds{} : shape_math::BoundsOf(b.frame);
  // Grown: a hit Bullet reports just outside the shape (within its broadphase box) still lies in
  // its cells.
  const Vector3 grow(kGridGrowth);
  QueryGrid::Probe probe;
  probe.center = b.frame.center;
  probe.reach = mesh ? std::numeric_limits<float>::infinity() : b.round ? b.reach : glm::length(bounds.extents);
  probe.round = b.round;
  probe.upright = b.round && std::fabs(b.segB.x - b.segA.x) + std::fabs(b.segB.z - b.segA.z) <= kUprightLean;
  probe.boxed = b.frame.kind == ColliderShape::Kind::Box;
  probe.segA = probe.boxed ? bounds.min() : b.segA;
  probe.segB = probe.boxed ? bounds.max() : b.segB;
  probe.radius = b.frame.dims.x;
  probe.bottom = std::min(b.segA.y, b.segB.y);
  probe.top = std::max(b.segA.y, b.segB.y);
  grid_.Place(&b, b.gridSlot, bounds.min() - grow, bounds.max() + grow, mesh, probe);
}

void PhysicsWorld::Unlink(Collider::Body& b) {
  if (b.inQuery) {
    queryWorld_->removeCollisionObject(&b.query);
    grid_.Remove(&b, b.gridSlot);
  }
  if (b.inStatics) simWorld_->removeCollisionObject(&b.statics);
  b.inQuery = b.inStatics = false;
  if (b.inCompound && b.rb) {
    TakeOutOfWorld(*b.rb);
    b.rb->compound->removeChildShape(b.btShape.get());
    auto& m = b.rb->members;
    m.erase(std::remove(m.begin(), m.end(), &b), m.end());
    b.rb->rebuild = true;
  }
  b.inCompound = false;
}

void PhysicsWorld::Relink(Collider::Body& b) {
  const bool hears = Hears(b);
  if (hears != b.hears) hearingDirty_ = true;
  b.hears = hears;
  if (!b.btShape || !b.poseValid) return;
  if (b.detect) {
    const int group = b.trigger ? kQueryTrigger : (b.rb ? kQueryBodySolid : kQuerySolid);
    const int mask = b.trigger ? kQueryAll : kQueryTrigger;
    b.query.setCollisionShape(b.btShape.get());
    b.query.setWorldTransform(b.world);
    b.query.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Only triggers look for pairs; solids wait to be found, so they are left asleep.
    b.query.forceActivationState(b.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    queryWorld_->addCollisionObject(&b.query, group, mask);
    b.inQuery = true;
    PlaceInGrid(b);
  }
  if (b.trigger) return;
  if (!b.rb) {
    b.statics.setCollisionShape(b.btShape.get());
    b.statics.setWorldTransform(b.world);
    b.statics.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    b.statics.forceActivationState(ISLAND_SLEEPING);
    simWorld_->addCollisionObject(&b.statics, kSimStatic, kSimBody);
    b.inStatics = true;
    return;
  }
  if (b.shape.kind == ColliderShape::Kind::Mesh) {
    if (!b.warnedMesh)
      Debug::LogWarning("Physics: MeshCollider on \"" + b.owner->gameObject().name +
                        "\" is static only; it takes no part in its rigidbody's motion");
    b.warnedMesh = true;
    return;
  }
  TakeOutOfWorld(*b.rb);
  b.rb->rebuild = true;
}

void PhysicsWorld::SyncAll() {
  if (!queryWorld_) return;
  for (auto* rb : bodies_) SyncRigidbodySettings(*rb);
  for (auto* b : colliders_) SyncCollider(*b);
  fresh_.clear();
  posesSeen_ = Transform::changeCount;
}

void PhysicsWorld::SyncForQueries() {
  if (!queryWorld_ || !Physics::autoSyncTransforms) return;
  if (holds_ > 0) {
    if (heldSynced_) return;
    heldSynced_ = true;
  }
  // Of a rigidbody's settings only what decides its colliders' place in the query world matters
  // here; mass and gravity wait for the step or the next change of motion.
  // Links match their switches after every look, and change only by assignment.
  if (LinkSetting::assignments != linksSeen_) {
    for (auto* rb : bodies_) SyncRigidbodyLinks(*rb);
    linksSeen_ = LinkSetting::assignments;
  }
  // While no transform anywhere has changed since every collider's pose was last read (queries in
  // a row, as a sight scan makes), the new colliders' settings are all that can have changed.
  const bool posesMoved = Transform::changeCount != posesSeen_;
  for (const Ref<Collider>& c : fresh_)
    if (c && c->body_) SyncCollider(*c->body_, posesMoved);
  if (!posesMoved) return;
  SyncPoses();
}

void PhysicsWorld::SyncPoses() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const Watch& w = watches_[i];
    const Transform* t = w.transform;
    if (!w.deep && !t->parent() && t->localPosition() == w.localPosition && t->localRotation() == w.localRotation &&
        t->localScale() == w.localScale)
      continue;
    SyncPose(*colliders_[i]);
  }
  posesSeen_ = Transform::changeCount;
}

void PhysicsWorld::SyncPose(Collider::Body& b) {
  bool structure = false;
  if (!ReadPose(b, structure)) return;
  if (structure || b.relink || b.attachDirty || !b.poseValid) {
    // A changed hierarchy may change the attached rigidbody: the full sync sorts that out.
    b.chain.clear();
    SyncCollider(b);
    return;
  }
  const bool hadPose = b.poseValid;
  ComputeFrame(b);
  if (hadPose && !b.rb && stepCount_ > b.joinedStep) b.moved = true;
  if (b.scale != b.builtScale) {
    SyncCollider(b);  // the shape is rebuilt for the new scale
    return;
  }
  if (b.inQuery) {
    b.query.setWorldTransform(b.world);
    UpdateQueryBox(b);
    PlaceInGrid(b);
  }
  if (b.inStatics) {
    b.statics.setWorldTransform(b.world);
    simWorld_->updateSingleAabb(&b.statics);
  }
}

// ---------------------------------------------------------------------------------------------
// Syncing rigidbodies and joints.

void PhysicsWorld::TakeOutOfWorld(Rigidbody::Body& rb) {
  if (!rb.inWorld) return;
  DropJointsOf(rb);
  simWorld_->removeRigidBody(rb.body.get());
  rb.inWorld = false;
  rb.rebuild = true;
}

void PhysicsWorld::SyncRigidbodyLinks(Rigidbody::Body& rb) {
  const Rigidbody& r = *rb.owner;
  if (r.isKinematic == rb.kinematic && r.detectCollisions == rb.detect) return;
  TakeOutOfWorld(rb);
  rb.kinematic = r.isKinematic;
  rb.detect = r.detectCollisions;
  rb.rebuild = true;
  for (auto* b : colliders_)
    if (b->rb == &rb) fresh_.push_back(b->owner);
}

void PhysicsWorld::SyncRigidbodySettings(Rigidbody::Body& rb) {
  const Rigidbody& r = *rb.owner;
  SyncRigidbodyLinks(rb);
  const float mass = std::max(r.mass, kMinMass);
  if (mass != rb.mass) {
    rb.mass = mass;
    rb.rebuild = true;
    TakeOutOfWorld(rb);
  }
  btRigidBody& body = *rb.body;
  body.setAngularFactor(r.freezeRotation ? 0.0f : 1.0f);
  body.setGravity(r.useGravity && !rb.kinematic ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::EmptyCompound(btCompoundShape& compound) {
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  compound.recalculateLocalAabb();
}

void PhysicsWorld::RebuildCompound(Rigidbody::Body& rb) {
  TakeOutOfWorld(rb);
  rb.members.clear();
  for (auto* b : colliders_) {
    if (b->rb != &rb || !b->btShape || b->trigger || !b->detect || !b->poseValid) continue;
    if (b->shape.kind == ColliderShape::Kind::Mesh) continue;
    rb.members.push_back(b);
  }
  std::sort(rb.members.begin(), rb.members.end(),
            [](const Collider::Body* x, const Collider::Body* y) { return x->seq < y->seq; });
  const Vector3 position = rb.transform->position();
  const Quaternion rotation = rb.transform->rotation();
  const btTransform pose = MakeTransform(position, rotation);
  const btTransform inverse = pose.inverse();
  // The compound is emptied and filled again in the same order, as a new one would be: rebuilding
  // a pooled projectile allocates nothing.
  if (rb.compound) EmptyCompound(*rb.compound);
  else rb.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.members.size()));
  btCompoundShape* compound = rb.compound.get();
  float minHalf = 1e9f;
  for (auto* m : rb.members) {
    compound->addChildShape(inverse * m->world, m->btShape.get());
    m->inCompound = true;
    minHalf = std::min(minHalf, shape_math::MinHalfExtent(m->frame));
  }
  compound->recalculateLocalAabb();
  btRigidBody& body = *rb.body;
  // A body without colliders still moves and holds joints, through a shape that meets nothing.
  body.setCollisionShape(rb.members.empty() ? static_cast<btCollisionShape*>(placeholder_.get()) : compound);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  rb.lastPosition = position;
  rb.lastRotation = rotation;
  rb.rebuild = false;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (rb.members.empty()) btSphereShape(0.5f).calculateLocalInertia(rb.mass, inertia);
    else rb.compound->calculateLocalInertia(rb.mass, inertia);
    body.setCollisionFlags(flags);
    body.setMassProps(rb.mass, inertia);
  }
  body.updateInertiaTensor();
  body.forceActivationState(DISABLE_DEACTIVATION);
  // Swept motion: a body moving more than its smallest half extent in a step is swept (ClampFastBodies).
  rb.sweepRadius = rb.members.empty() ? 0.0f : minHalf * 0.9f;
  const int mask = rb.detect && !rb.members.empty() ? (kSimStatic | kSimBody) : 0;
  simWorld_->addRigidBody(&body, kSimBody, mask);
  body.setGravity(rb.owner->useGravity && !rb.kinematic ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  rb.inWorld = true;
}

void PhysicsWorld::UpdateCompoundChildren(Rigidbody::Body& rb) {
  const btTransform inverse = rb.body->getWorldTransform().inverse();
  bool changed = false;
  for (size_t i = 0; i < rb.members.size(); ++i) {
    const btTransform local = inverse * rb.members[i]->world;
    const btTransform& now = rb.compound->getChildTransform(static_cast<int>(i));
    if (local.getOrigin().distance2(now.getOrigin()) < 1e-10f &&
        std::fabs(local.getRotation().dot(now.getRotation())) > 1.0f - 1e-7f)
      continue;
    rb.compound->updateChildTransform(static_cast<int>(i), local, false);
    changed = true;
  }
  if (changed) rb.compound->recalculateLocalAabb();
}

void PhysicsWorld::SyncRigidbodies() {
  const float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  for (auto* rbp : bodies_) {
    Rigidbody::Body& rb = *rbp;
    SyncRigidbodySettings(rb);
    if (rb.rebuild) RebuildCompound(rb);
    const Vector3 position = rb.transform->position();
    const Quaternion rotation = rb.transform->rotation();
    btRigidBody& body = *rb.body;
    if (rb.kinematic) {
      body.setWorldTransform(MakeTransform(position, rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.setLinearVelocity(ToBt((position - rb.lastPosition) / dt));
    } else if (position != rb.lastPosition || rotation != rb.lastRotation) {
      body.setWorldTransform(MakeTransform(position, rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    rb.lastPosition = position;
    rb.lastRotation = rotation;
    if (rb.inWorld) UpdateCompoundChildren(rb);
  }
}

void PhysicsWorld::SyncJoints() {
  for (auto* j : joints_) {
    CharacterJoint& cj = *j->owner;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    Rigidbody::Body* a = own ? own->body_ : nullptr;
    Rigidbody* other = cj.connectedBody.get();
    Rigidbody::Body* b = other ? other->body_ : nullptr;
    const bool valid = a && a->inWorld && (!other || (b && b->inWorld)) && a != b;
    const bool same = j->a == a && j->b == b && j->builtWith == cj.connectedBody;
    if (j->cone && (!valid || !same)) DropJoint(*j);
    if (!j->cone && valid) {
      j->a = a;
      j->b = b;
      j->builtWith = cj.connectedBody;
      BuildJoint(*j);
    }
  }
}

void PhysicsWorld::BuildJoint(CharacterJoint::Constraint& j) {
  const CharacterJoint& cj = *j.owner;
  const Transform& t = cj.transform();
  const Vector3 anchor = t.TransformPoint(cj.anchor);
  Vector3 axis = Vec3::Normalize(t.TransformDirection(cj.axis));
  if (axis == Vec3::zero) axis = t.right();
  btVector3 x = ToBt(axis), y, z;
  btPlaneSpace1(x, y, z);
  const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  const btTransform frame(basis, ToBt(anchor));
  const btTransform frameA = j.a->body->getWorldTransform().inverse() * frame;
  if (j.b) {
    const btTransform frameB = j.b->body->getWorldTransform().inverse() * frame;
    j.cone = std::make_unique<btConeTwistConstraint>(*j.a->body, *j.b->body, frameA, frameB);
  } else {
    j.cone = std::make_unique<btConeTwistConstraint>(*j.a->body, frameA);
    j.cone->setFrames(frameA, frame);
  }
  const float swing = glm::radians(std::clamp(cj.swingLimit, 1.0f, 179.0f));
  const float twist = glm::radians(std::clamp(cj.twistLimit, 1.0f, 179.0f));
  j.cone->setLimit(swing, swing, twist);
  simWorld_->addConstraint(j.cone.get(), true);
}

void PhysicsWorld::DropJoint(CharacterJoint::Constraint& j) {
  if (j.cone && simWorld_) simWorld_->removeConstraint(j.cone.get());
  j.cone.reset();
  j.a = j.b = nullptr;
}

void PhysicsWorld::DropJointsOf(const Rigidbody::Body& rb) {
  for (auto* j : joints_)
    if (j->a == &rb || j->b == &rb) DropJoint(*j);
}

// ---------------------------------------------------------------------------------------------
// The fixed step.

void PhysicsWorld::FixedStep(float dt) {
  if (!queryWorld_ || dt <= 0.0f) return;
  for (auto* rb : bodies_) {
    Transform& t = rb->owner->transform();
    if (rb->hasMovePosition) t.SetPosition(rb->movePosition);
    if (rb->hasMoveRotation) t.SetRotation(rb->moveRotation);
    rb->hasMovePosition = rb->hasMoveRotation = false;
  }
  SyncAll();
  SyncRigidbodies();
  SyncJoints();
  simWorld_->setGravity(ToBt(Physics::gravity));
  ApplyDrag(dt);
  for (auto* rb : bodies_) {
    rb->stepStart = rb->body->getWorldTransform().getOrigin();
    rb->stepVelocity = FromBt(rb->body->getLinearVelocity());
  }
  // A collider new to the world is swept from where it stands now, so a body spawned fast does
  // not skip what lies within its first step.
  for (auto* b : colliders_) {
    if (b->hasStepCenter || !b->poseValid) continue;
    b->stepCenter = b->frame.center;
    b->hasStepCenter = true;
  }
  simWorld_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  ClampFastBodies();
  ProjectJoints();
  WriteBack();
  SyncPoses();  // only bodies moved during the step; settings were synced before it
  triggerPairs_.clear();
  ++pairRound_;
  RefreshHearing();
  SweepFastMovers();
  // Boxes are kept up to date as colliders move (UpdateQueryBox): the world's own pass would set
  // the triggers' back to their tight bounds.
  queryWorld_->computeOverlappingPairs();
  queryDispatcher_->dispatchAllCollisionPairs(queryBroadphase_->getOverlappingPairCache(),
                                              queryWorld_->getDispatchInfo(), queryDispatcher_.get());
  CollectTriggerPairs();
  RememberShapes();
  CollectCollisionPairs();
  DeliverEvents();
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (auto* rb : bodies_) {
    if (rb->kinematic) continue;
    btRigidBody& body = *rb->body;
    body.setLinearVelocity(body.getLinearVelocity() / (1.0f + std::max(rb->owner->drag, 0.0f) * dt));
    body.setAngularVelocity(body.getAngularVelocity() / (1.0f + std::max(rb->owner->angularDrag, 0.0f) * dt));
  }
}

namespace {

// Finds the first thing a fast body's sweep meets, ignoring itself, bodies joined to it and
// surfaces it moves away from.
class BodySweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  BodySweep(const btRigidBody& me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), me_(me) {
    m_collisionFilterGroup = me.getBroadphaseProxy()->m_collisionFilterGroup;
    m_collisionFilterMask = me.getBroadphaseProxy()->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &me_ || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
    return me_.checkCollideWith(other) && other->checkCollideWith(&me_) && other->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitCollisionObject == &me_) return 1.0f;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0.0f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }

 private:
  const btRigidBody& me_;
};

}  // namespace

void PhysicsWorld::ClampFastBodies() {
  for (auto* rb : bodies_) {
    if (!rb->inWorld || rb->kinematic || rb->sweepRadius <= 0.0f || !rb->detect) continue;
    btRigidBody& body = *rb->body;
    const btVector3 to = body.getWorldTransform().getOrigin();
    if ((to - rb->stepStart).length2() <= rb->sweepRadius * rb->sweepRadius) continue;
    BodySweep sweep(body, rb->stepStart, to);
    btSphereShape sphere(rb->sweepRadius);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    simWorld_->convexSweepTest(&sphere, btTransform(basis, rb->stepStart), btTransform(basis, to), sweep);
    if (!sweep.hasHit()) continue;
    // Stop at the surface met; the contact itself is found by the next step.
    btTransform clamped = body.getWorldTransform();
    clamped.setOrigin(rb->stepStart.lerp(to, sweep.m_closestHitFraction));
    body.setWorldTransform(clamped);
    body.setInterpolationWorldTransform(clamped);
  }
}

void PhysicsWorld::ProjectJoints() {
  for (auto* j : joints_) {
    if (!j->cone || !j->owner->enableProjection) continue;
    btRigidBody& a = *j->a->body;
    const btVector3 pa = (a.getWorldTransform() * j->cone->getAFrame()).getOrigin();
    const btVector3 pb =
        j->b ? (j->b->body->getWorldTransform() * j->cone->getBFrame()).getOrigin() : j->cone->getBFrame().getOrigin();
    const btVector3 error = pb - pa;
    if (error.length() <= std::max(j->owner->projectionDistance, 0.0f)) continue;
    btTransform moved = a.getWorldTransform();
    moved.setOrigin(moved.getOrigin() + error);
    a.setWorldTransform(moved);
    a.setInterpolationWorldTransform(moved);
  }
}

void PhysicsWorld::WriteBack() {
  // Parents first: a body's world pose is written through its parent's, so a parent written later
  // would carry its children off with it.
  writeOrder_.clear();
  for (auto* rb : bodies_) {
    if (rb->kinematic) continue;
    int depth = 0;
    for (const Transform* t = rb->transform->parent(); t; t = t->parent()) ++depth;
    writeOrder_.push_back({depth, rb});
  }
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->seq < y.second->seq;
  });
  for (const auto& [depth, rb] : writeOrder_) {
    if (!rb->inWorld) continue;
    btRigidBody& body = *rb->body;
    const btTransform& w = body.getWorldTransform();
    const Vector3 p = FromBt(w.getOrigin());
    const Quaternion q = FromBt(w.getRotation());
    if (!Finite(p) || !Finite(q)) {
      // A body thrown to infinity (an absurd force) is put back where it was, at rest.
      body.setWorldTransform(MakeTransform(rb->lastPosition, rb->lastRotation));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    rb->owner->transform().SetPositionAndRotation(p, q);
  }
  for (const auto& [depth, rb] : writeOrder_) {
    rb->lastPosition = rb->transform->position();
    rb->lastRotation = rb->transform->rotation();
  }
}

}  // namespace platform
