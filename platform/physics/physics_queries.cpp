// Scene queries of the physics world: rays, sphere sweeps and overlaps over the query world.

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/pointer_slot.h"
#include "platform/physics/physics_world_internal.h"

namespace platform {

using namespace physics_detail;

float PhysicsWorld::SceneReach(const Vector3& origin) const {
  btVector3 lo, hi;
  queryBroadphase_->getBroadphaseAabb(lo, hi);
  const Vector3 center = FromBt((lo + hi) * 0.5f);
  const float half = FromBt((hi - lo) * 0.5f) == Vec3::zero ? 0.0f : glm::length(FromBt((hi - lo) * 0.5f));
  return glm::distance(origin, center) + half + 1.0f;
}

float PhysicsWorld::HeldSceneReach(const Vector3& origin) {
  if (holds_ > 0 && reachHeld_ && origin == reachOrigin_) return heldReach_;
  const float reach = SceneReach(origin);
  if (holds_ > 0) {
    reachHeld_ = true;
    reachOrigin_ = origin;
    heldReach_ = reach;
  }
  return reach;
}

namespace {

// Where a ray enters a sphere, capsule or box (edges rounded as in the collision world), exactly;
// false for meshes. Bullet's iterative convex test strays by up to centimetres from these shapes.
bool RayExact(const Collider::Body& b, const Vector3& origin, const Vector3& dir, float reach, float& t,
              Vector3& normal) {
  if (!b.poseValid) return false;
  switch (b.frame.kind) {
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
      return shape_math::RayCapsuleEnter(b.segA, b.segB, b.frame.dims.x, origin, dir, reach, t, normal);
    case ColliderShape::Kind::Box:
      return shape_math::RayEnter(b.frame, shape_math::BoxRounding(b.frame.dims), origin, dir, reach, t, normal);
    default: return false;
  }
}

// Whether a hit at `t` on the collider created `seq`-th comes no later than `h` in ray order
// (distance, then creation), and so is taken over it.
bool NotAfter(float t, uint64_t seq, const PhysicsWorld::RawHit& h) {
  return !h.body || t < h.distance || (t == h.distance && seq <= h.body->seq);
}

// Whether the ray's span (0..maxT) meets the box lo..hi grown by a little slack: a cheap test that
// passes every ray the exact one may find entering.
bool RayMeetsBox(const Vector3& lo, const Vector3& hi, const Vector3& origin, const Vector3& dir, float maxT) {
  constexpr float kSlack = 1e-3f;
  float enter = 0.0f, leave = maxT;
  for (int i = 0; i < 3; ++i) {
    const float a = lo[i] - kSlack - origin[i], b = hi[i] + kSlack - origin[i];
    if (std::fabs(dir[i]) < 1e-12f) {
      if (a > 0.0f || b < 0.0f) return false;
      continue;
    }
    float t0 = a / dir[i], t1 = b / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(std::vector<PhysicsWorld::RawHit>& hits, PhysicsWorld::Filter f, const Vector3& origin,
               const Vector3& dir, float length)
      : hits_(hits), filter_(f), origin_(origin), dir_(dir), length_(length) {}
  // Spheres, capsules and boxes are answered here, exactly; Bullet tests only meshes.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!PassesFilter(body, filter_)) return false;
    if (body->shape.kind == ColliderShape::Kind::Mesh) return true;
    float t = 0.0f;
    Vector3 n{0.0f};
    if (RayExact(*body, origin_, dir_, length_, t, n)) hits_.push_back({body, t, Vector3{0.0f}, n});
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* body = BodyOf(r.m_collisionObject);
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const float d = r.m_hitFraction * length_;
    for (auto& h : hits_) {
      if (h.body != body) continue;
      if (d < h.distance) h.distance = d, h.normal = FromBt(n);
      return m_closestHitFraction;
    }
    hits_.push_back({body, d, Vector3{0.0f}, FromBt(n)});
    return m_closestHitFraction;
  }

 private:
  std::vector<PhysicsWorld::RawHit>& hits_;
  PhysicsWorld::Filter filter_;
  Vector3 origin_, dir_;
  float length_;
};

class SphereCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SphereCollector(std::vector<PhysicsWorld::RawHit>& hits, PhysicsWorld::Filter f, float length, uint64_t stamp)
      : hits_(hits), filter_(f), length_(length), stamp_(stamp) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b->mark != stamp_ && PassesFilter(b, filter_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    auto* body = BodyOf(r.m_hitCollisionObject);
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const float d = r.m_hitFraction * length_;
    for (auto& h : hits_) {
      if (h.body != body) continue;
      if (d < h.distance) h.distance = d, h.normal = FromBt(n), h.point = FromBt(r.m_hitPointLocal);
      return m_closestHitFraction;
    }
    hits_.push_back({body, d, FromBt(r.m_hitPointLocal), FromBt(n)});
    return m_closestHitFraction;
  }

 private:
  std::vector<PhysicsWorld::RawHit>& hits_;
  PhysicsWorld::Filter filter_;
  float length_;
  uint64_t stamp_;
};

class AabbCollector : public btBroadphaseAabbCallback {
 public:
  AabbCollector(std::vector<Collider::Body*>& out, PhysicsWorld::Filter f) : out_(out), filter_(f) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (PassesFilter(b, filter_)) out_.push_back(b);
    return true;
  }

 private:
  std::vector<Collider::Body*>& out_;
  PhysicsWorld::Filter filter_;
};

bool ValidRay(const Vector3& origin, const Vector3& dir, float length) {
  return Finite(origin) && Finite(dir) && !std::isnan(length) && length > 0.0f && dir != Vec3::zero;
}

}  // namespace

void PhysicsWorld::SortHits() {
  const size_t n = hits_.size();
  auto before = [](const RawHit& x, const RawHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.body->seq < y.body->seq;
  };
  constexpr size_t kFew = 64;
  if (n < kFew) {
    std::sort(hits_.begin(), hits_.end(), before);
    return;
  }
  // Distances of 0 or more (and not NaN) order as their bits do, read as unsigned numbers.
  hitKeys_.clear();
  for (size_t i = 0; i < n; ++i) {
    const float d = hits_[i].distance;
    if (!(d >= 0.0f)) {
      std::sort(hits_.begin(), hits_.end(), before);
      return;
    }
    hitKeys_.push_back(HitKey{d == 0.0f ? 0u : std::bit_cast<uint32_t>(d), static_cast<uint32_t>(i)});
  }
  // Stable passes over 11-bit digits, lowest first; a digit all keys share is passed over.
  constexpr int kDigitBits = 11, kDigits = 3;
  constexpr uint32_t kRadix = 1u << kDigitBits;
  digitCounts_.assign(static_cast<size_t>(kDigits) * kRadix, 0u);
  for (const HitKey& k : hitKeys_)
    for (int d = 0; d < kDigits; ++d) ++digitCounts_[d * kRadix + ((k.bits >> (d * kDigitBits)) & (kRadix - 1))];
  hitKeysBack_.resize(n);
  for (int d = 0; d < kDigits; ++d) {
    uint32_t* count = &digitCounts_[static_cast<size_t>(d) * kRadix];
    const uint32_t first = (hitKeys_[0].bits >> (d * kDigitBits)) & (kRadix - 1);
    if (count[first] == n) continue;
    uint32_t sum = 0;
    for (uint32_t b = 0; b < kRadix; ++b) {
      const uint32_t c = count[b];
      count[b] = sum;
      sum += c;
    }
    for (const HitKey& k : hitKeys_) hitKeysBack_[count[(k.bits >> (d * kDigitBits)) & (kRadix - 1)]++] = k;
    hitKeys_.swap(hitKeysBack_);
  }
  // Equal distances, rare, go by creation.
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && hitKeys_[j].bits == hitKeys_[i].bits) ++j;
    if (j - i > 1)
      std::sort(
          hitKeys_.begin() + static_cast<std::ptrdiff_t>(i), hitKeys_.begin() + static_cast<std::ptrdiff_t>(j),
          [this](const HitKey& x, const HitKey& y) { return hits_[x.index].body->seq < hits_[y.index].body->seq; });
    i = j;
  }
  sortedHits_.clear();
  for (const HitKey& k : hitKeys_) sortedHits_.push_back(hits_[k.index]);
  hits_.swap(sortedHits_);
}

namespace {

// Nearest point over the triangles that Bullet's tree hands out, in the mesh's local space.
class NearestTriangle : public btTriangleCallback {
 public:
  explicit NearestTriangle(const Vector3& p) : p_(p) {}
  void processTriangle(btVector3* t, int, int) override {
    const Vector3 q = shape_math::ClosestOnTriangle(p_, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
    const float d = glm::dot(q - p_, q - p_);
    if (best_ >= 0.0f && d >= best_) return;
    best_ = d;
    point_ = q;
  }
  bool found() const { return best_ >= 0.0f; }
  const Vector3& point() const { return point_; }

 private:
  Vector3 p_;
  Vector3 point_{0.0f};
  float best_ = -1.0f;
};

}  // namespace

Vector3 PhysicsWorld::NearestPoint(const Collider::Body& b, const Vector3& p, float reach) const {
  if (b.shape.kind != ColliderShape::Kind::Mesh || !b.btShape) return shape_math::ClosestPoint(b.frame, p);
  const btVector3 local = b.world.invXform(ToBt(p));
  const btVector3 r(reach, reach, reach);
  NearestTriangle nearest(FromBt(local));
  static_cast<const btConcaveShape*>(b.btShape.get())->processAllTriangles(&nearest, local - r, local + r);
  // Nothing within reach: a point beyond it, so the caller's distance test fails.
  if (!nearest.found()) return p + Vector3{reach * 2.0f + 1.0f, 0.0f, 0.0f};
  return FromBt(b.world * ToBt(nearest.point()));
}

void PhysicsWorld::CollectCandidates(const Vector3& lo, const Vector3& hi, Filter f) {
  candidates_.clear();
  AabbCollector collector(candidates_, f);
  queryBroadphase_->aabbTest(ToBt(lo), ToBt(hi), collector);
}

const std::vector<PhysicsWorld::RawHit>& PhysicsWorld::RayAll(const Vector3& origin, const Vector3& direction,
                                                              float length, Filter f) {
  hits_.clear();
  if (!queryWorld_ || !ValidRay(origin, direction, length)) return hits_;
  SyncForQueries();
  const Vector3 dir = Vec3::Normalize(direction);
  if (dir == Vec3::zero) return hits_;
  const float reach = std::min(length, SceneReach(origin));
  RayCollector collector(hits_, f, origin, dir, reach);
  queryWorld_->rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
  // A ray never reports a collider that holds its start point.
  hits_.erase(std::remove_if(hits_.begin(), hits_.end(),
                             [&](const RawHit& h) { return shape_math::Contains(h.body->frame, origin); }),
              hits_.end());
  for (auto& h : hits_) {
    h.point = origin + dir * h.distance;
    h.normal = Vec3::Normalize(h.normal);
  }
  SortHits();
  return hits_;
}

const std::vector<PhysicsWorld::RawHit>& PhysicsWorld::SphereSweepAll(const Vector3& origin, float radius,
                                                                      const Vector3& direction, float length, Filter f,
                                                                      bool initialOverlaps) {
  hits_.clear();
  if (!queryWorld_ || !ValidRay(origin, direction, length) || !std::isfinite(radius)) return hits_;
  SyncForQueries();
  const Vector3 dir = Vec3::Normalize(direction);
  if (dir == Vec3::zero) return hits_;
  const float r = std::max(radius, 1e-4f);
  const uint64_t stamp = ++queryStamp_;
  // Colliders that the start sphere already touches: at distance 0, or left out.
  CollectCandidates(origin - Vector3(r), origin + Vector3(r), f);
  for (auto* b : candidates_) {
    const Vector3 p = NearestPoint(*b, origin, r);
    if (glm::distance(p, origin) > r) continue;
    b->mark = stamp;
    if (initialOverlaps) hits_.push_back({b, 0.0f, p, -dir});
  }
  const float reach = std::min(length, SceneReach(origin) + r);
  btSphereShape sphere(r);
  SphereCollector collector(hits_, f, reach, stamp);
  queryWorld_->convexSweepTest(&sphere, MakeTransform(origin, Quat::identity),
                               MakeTransform(origin + dir * reach, Quat::identity), collector, 0.0f);
  for (auto& h : hits_) h.normal = Vec3::Normalize(h.normal);
  SortHits();
  return hits_;
}

const std::vector<PhysicsWorld::RawHit>& PhysicsWorld::SphereOverlap(const Vector3& center, float radius, Filter f) {
  hits_.clear();
  if (!queryWorld_ || !Finite(center) || !(radius >= 0.0f)) return hits_;
  SyncForQueries();
  const float r = std::min(radius, 1e15f);
  const Vector3 lo = center - Vector3(r), hi = center + Vector3(r);
  candidates_.clear();
  // The grid's entries are taken by their probes alone; their records, scattered in memory, are
  // then read in that order, each fetched a few ahead. An entry in several cells comes again.
  auto take = [&](const QueryGrid::Entry& e) {
    const Vector3 gap = e.probe.center - center;
    const float within = r + e.probe.reach + kRayEpsilon;
    if (glm::dot(gap, gap) > within * within) return;  // its bounding sphere stays outside
    candidates_.push_back(static_cast<Collider::Body*>(e.item));
  };
  const bool gridded = indexedQueries_ && grid_.ForEachNear(lo, hi, take);
  if (!gridded) CollectCandidates(lo, hi, f);
  const uint64_t stamp = ++queryStamp_;
  constexpr size_t kAhead = 8;
  size_t taken = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (i + kAhead < candidates_.size()) FetchQueryFields(candidates_[i + kAhead]);
    Collider::Body* b = candidates_[i];
    if (gridded) {
      if (b->mark == stamp) continue;
      b->mark = stamp;
      if (!PassesFilter(b, f)) continue;
    }
    ++taken;
    const Vector3 p = NearestPoint(*b, center, r);
    const float d = glm::distance(p, center);
    if (d <= r) hits_.push_back({b, d, p, Vector3{0.0f}});
  }
  if (taken >= kFanCrowd) {
    crowdOrigin_ = center;
    crowdVersion_ = grid_.version();
  }
  SortHits();
  return hits_;
}

bool PhysicsWorld::BulletRay(const Collider::Body& b, const Vector3& origin, const Vector3& dir, float reach, float& t,
                             Vector3& normal) const {
  if (!b.btShape || !b.poseValid) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  // The general path tests only what the broadphase tree's leaf box lets through: the same box
  // test here, on the same leaf, keeps the two in step where Bullet's convex test strays.
  const auto* proxy = static_cast<const btDbvtProxy*>(b.query.getBroadphaseHandle());
  if (!proxy || !proxy->leaf) return false;
  btVector3 rayDir = to - from;
  rayDir.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = rayDir[i] == 0.0f ? 1e30f : 1.0f / rayDir[i];
    signs[i] = inverse[i] < 0.0f;
  }
  const btVector3 box[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
  btScalar tmin = 1.0f;
  if (!btRayAabb2(from, inverse, signs, box, tmin, 0.0f, rayDir.dot(to - from))) return false;
  btCollisionWorld::ClosestRayResultCallback ray(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(&b.query), b.btShape.get(), b.world, ray);
  if (!ray.hasHit()) return false;
  t = ray.m_closestHitFraction * reach;
  normal = Vec3::Normalize(FromBt(ray.m_hitNormalWorld));
  return true;
}

bool PhysicsWorld::StartRay(const Vector3& direction, float length, FirstRay& r, float sceneReach) {
  r.direction = direction;
  r.length = length;
  r.dir = Vec3::Normalize(direction);
  if (r.dir == Vec3::zero) return false;
  r.reach = std::min(length, sceneReach);
  r.stamp = ++queryStamp_;
  r.first = RawHit{};
  r.target = nullptr;
  r.settled = false;
  // The ray seen from above, for upright shapes: unit direction and how much of its length shows.
  r.flat = std::sqrt(r.dir.x * r.dir.x + r.dir.z * r.dir.z);
  r.level = r.flat > 1e-3f;
  r.perFlat = r.level ? 1.0f / r.flat : 0.0f;
  r.ux = r.dir.x * r.perFlat;
  r.uz = r.dir.z * r.perFlat;
  return true;
}

int PhysicsWorld::StartRays(const Vector3& origin, const Vector3* dirs, const float* lengths, int n, int* index) {
  int cast = 0;
  const float sceneReach = HeldSceneReach(origin);  // one origin: the same for every ray
  for (int k = 0; k < n; ++k) {
    if (!ValidRay(origin, dirs[k], lengths[k])) continue;
    if (!StartRay(dirs[k], lengths[k], rays_[cast], sceneReach)) continue;
    index[cast++] = k;
  }
  return cast;
}

bool PhysicsWorld::SurelyInside(const FirstRay& r, const Vector3& origin, const QueryGrid::Probe& p) {
  // Where the ray comes nearest the axis seen from above, it is well inside the radius and well
  // within the axis's heights: the point is inside the shape by far more than rounding and lean,
  // and the ray, starting outside, has entered it by then.
  const float cx = p.center.x - origin.x, cz = p.center.z - origin.z;
  const float ahead = cx * r.ux + cz * r.uz;
  const float side = cx * r.uz - cz * r.ux;
  const float inner = p.radius * 0.99f - 1e-3f;
  if (!(ahead > 0.0f) || !(inner > 0.0f) || side * side > inner * inner) return false;
  const float t = ahead * r.perFlat;
  if (!(t < r.settleBefore) || !(t + 1e-3f < r.reach)) return false;
  const float y = origin.y + r.dir.y * t;
  return y >= p.bottom + 1e-3f && y <= p.top - 1e-3f;
}

void PhysicsWorld::ConsiderForRay(FirstRay& r, const Vector3& origin, const QueryGrid::Entry& e, Filter f,
                                  bool fanned) {
  if (r.settled) return;
  // Most entries lie well off the ray: seen from above for upright shapes, else their bounding
  // sphere, then the round shape itself, settles them without reading the collider's record.
  const QueryGrid::Probe& p = e.probe;
  const Vector3& dir = r.dir;
  RawHit& first = r.first;
  const float limit = r.limit();
  if (p.upright && r.level) {
    // Wider than the shape test's own slack, and the trace of lean a turned axis keeps. The fan
    // screens its upright entries so already, a little wider still.
    const float bound = (p.radius + kUprightLean) * 1.01f + kRayEpsilon;
    if (!fanned && !shape_math::UprightMayMeet(p.center.x - origin.x, p.center.z - origin.z, bound, p.bottom - bound,
                                               p.top + bound, r.ux, r.uz, r.perFlat, origin.y, dir.y, limit * r.flat))
      return;
    // Cast toward a target, a ray that surely passes inside something else before it could reach
    // the target is settled without the exact test. The fan holds no shape around its start.
    if (fanned && r.target && SurelyInside(r, origin, p)) {
      auto* b = static_cast<Collider::Body*>(e.item);
      if (PassesFilter(b, f) && b->poseValid && HitTransform(*b) != r.target) {
        r.settled = true;
        return;
      }
    }
  } else {
    const Vector3 m = origin - p.center;
    const float along = glm::dot(m, dir), bound = p.reach + kRayEpsilon;
    const float off = glm::dot(m, m) - along * along;
    if (off > bound * bound || along > bound) return;  // beside the ray, or wholly behind its start
    // Straight down from below an upright axis (straight up from above it), a ray only moves away
    // from every point of it: it misses the shape, or holds its start in it and never reports it.
    // The probe of the ground under a crowd standing on one spot meets hundreds so.
    if (p.upright && dir.x == 0.0f && dir.z == 0.0f && (dir.y < 0.0f ? origin.y < p.bottom : origin.y > p.top)) return;
    if (p.round && !shape_math::RayNearCapsule(p.segA, p.segB, p.radius, origin, dir, limit)) return;
    if (p.boxed && !RayMeetsBox(p.segA, p.segB, origin, dir, limit)) return;  // a floor under the ray
  }
  if (p.round) {
    // Solved from the entry alone: the collider's record is read only for a hit that may win.
    float t = 0.0f;
    Vector3 n{0.0f};
    // The fan holds no round shape around its origin.
    const bool met = fanned ? shape_math::RayCapsuleEnterFromOutside(p.segA, p.segB, p.radius, origin, dir, limit, t, n)
                            : shape_math::RayCapsuleEnterScreened(p.segA, p.segB, p.radius, origin, dir, limit, t, n);
    if (!met) return;
    if (n == Vec3::zero) return;  // it holds the ray's start: entered at once, with no normal
    if (first.body && t > first.distance) return;
    auto* b = static_cast<Collider::Body*>(e.item);
    if (!PassesFilter(b, f) || !b->poseValid) return;
    if (first.body && t == first.distance && b->seq > first.body->seq) return;
    TakeHit(r, origin, RawHit{b, t, origin + dir * t, n});
    return;
  }
  auto* b = static_cast<Collider::Body*>(e.item);
  if (b->mark == r.stamp) return;
  b->mark = r.stamp;
  if (!PassesFilter(b, f) || !b->poseValid) return;
  float t = 0.0f;
  Vector3 n{0.0f};
  if (b->shape.kind == ColliderShape::Kind::Mesh) {
    if (!BulletRay(*b, origin, dir, r.reach, t, n)) return;
  } else {
    if (!RayExact(*b, origin, dir, limit, t, n)) return;
    // A ray never reports what holds its start: the exact test enters such a sphere or capsule
    // at once, with no normal, and never enters a box from inside.
    if (b->round && n == Vec3::zero) return;
  }
  if (!NotAfter(t, b->seq, first)) return;
  TakeHit(r, origin, RawHit{b, t, origin + dir * t, n});
}

void PhysicsWorld::CastFirst(const Vector3& origin, FirstRay* rays, int n, Filter f) {
  CastAmongCells(origin, rays, n, f);
  // The large entries (the ground) last: a line toward an object has mostly settled by then, and
  // the ground's hit, at a foot, would hardly have shortened its walk.
  for (int k = 0; k < n; ++k)
    if (!rays[k].settled) grid_.ForEachLarge([&](const QueryGrid::Entry& e) { ConsiderForRay(rays[k], origin, e, f); });
}

void PhysicsWorld::CastAmongCells(const Vector3& origin, FirstRay* rays, int n, Filter f) {
  const uint64_t version = grid_.version();
  auto fanRay = [&](const FirstRay& r) {
    return RayFan::Ray{r.ux, r.uz, origin.y, r.dir.y, r.perFlat, r.dir.y * r.perFlat, r.flat};
  };
  // Rays that share their direction across (to rounding, far inside the fan's slack) and so their
  // bin read the fan's bin once for all.
  constexpr float kSameAcross = 1e-6f;
  bool together = n > 1 && origin == burstOrigin_ && version == burstVersion_;
  for (int k = 0; together && k < n; ++k)
    together = rays[k].level && fan_.Covers(origin, rays[k].reach * rays[k].flat, version) &&
               std::fabs(rays[k].ux - rays[0].ux) <= kSameAcross && std::fabs(rays[k].uz - rays[0].uz) <= kSameAcross &&
               RayFan::BinOf(fanRay(rays[k])) == RayFan::BinOf(fanRay(rays[0]));
  if (together) {
    burstRays_ += n;
    RayFan::Ray fanRays[kRaysAtOnce];
    float flatLimits[kRaysAtOnce];
    for (int k = 0; k < n; ++k) {
      fanRays[k] = fanRay(rays[k]);
      flatLimits[k] = rays[k].reach * rays[k].flat;
    }
    fan_.ForEachTowardEach(fanRays, n, flatLimits, [&](int k, const QueryGrid::Entry& e) {
      ConsiderForRay(rays[k], origin, e, f, true);
      return rays[k].limit() * rays[k].flat;
    });
    return;
  }
  for (int k = 0; k < n; ++k) {
    FirstRay& r = rays[k];
    if (r.level) {
      if (origin == burstOrigin_ && version == burstVersion_) {
        ++burstRays_;
      } else {
        burstOrigin_ = origin;
        burstVersion_ = version;
        burstRays_ = 1;
        burstEntries_ = 0;
      }
      const float flatReach = r.reach * r.flat;
      // Worth building only where the walk has been reading many entries a ray: a crowd. Sooner
      // where a sphere query from this very point has just found a crowd: a sight scan, whose
      // rays go to everyone it found.
      const bool scan = origin == crowdOrigin_ && version == crowdVersion_;
      const int after = scan ? kFanAfterCrowd : kFanAfter;
      // Checked on every ray past the first few, not once: a scan's rays go nearest first, so the
      // walk grows dearer as the scan goes on.
      if (burstRays_ >= after && burstEntries_ >= kFanWorth * static_cast<size_t>(burstRays_) &&
          !fan_.Covers(origin, 0.0f, version))
        fan_.Build(grid_, origin, kFanRange, version);
      if (fan_.Covers(origin, flatReach, version)) {
        fan_.ForEachToward(fanRay(r), flatReach, [&](const QueryGrid::Entry& e) {
          ConsiderForRay(r, origin, e, f, true);
          return r.limit() * r.flat;
        });
        continue;
      }
    }
    // A collider met first in a later cell lies in every cell its hit point does: once a cell starts
    // beyond the nearest hit, nothing further can beat it.
    const bool walked =
        grid_.WalkRay(origin, r.dir, r.reach, [&](float tEnter, const std::vector<QueryGrid::Entry>& entries) {
          if (r.settled || (r.first.body && tEnter > r.first.distance)) return false;
          burstEntries_ += entries.size();
          for (const QueryGrid::Entry& e : entries) ConsiderForRay(r, origin, e, f);
          return true;
        });
    if (!walked) {
      const auto& all = RayAll(origin, r.direction, r.length, f);
      r.first = all.empty() ? RawHit{} : all.front();
      r.settled = false;  // answered in full
    }
  }
}

const PhysicsWorld::RawHit* PhysicsWorld::RayFirst(const Vector3& origin, const Vector3& direction, float length,
                                                   Filter f) {
  if (!indexedQueries_) {
    const auto& all = RayAll(origin, direction, length, f);
    return all.empty() ? nullptr : &all.front();
  }
  if (!queryWorld_ || !ValidRay(origin, direction, length)) return nullptr;
  SyncForQueries();
  FirstRay& r = rays_[0];
  if (!StartRay(direction, length, r, SceneReach(origin))) return nullptr;
  CastFirst(origin, &r, 1, f);
  firsts_[0] = r.first;
  return firsts_[0].body ? &firsts_[0] : nullptr;
}

void PhysicsWorld::RaysFirst(const Vector3& origin, const Vector3* directions, const float* lengths, int n, Filter f,
                             const RawHit** out) {
  n = std::clamp(n, 0, kRaysAtOnce);
  if (!indexedQueries_ || !queryWorld_) {
    for (int k = 0; k < n; ++k) {
      const RawHit* hit = RayFirst(origin, directions[k], lengths[k], f);
      if (hit) firsts_[k] = *hit;
      out[k] = hit ? &firsts_[k] : nullptr;
    }
    return;
  }
  SyncForQueries();
  int index[kRaysAtOnce];
  const int cast = StartRays(origin, directions, lengths, n, index);
  for (int k = 0; k < n; ++k) out[k] = nullptr;
  CastFirst(origin, rays_, cast, f);
  for (int k = 0; k < cast; ++k) {
    firsts_[index[k]] = rays_[k].first;
    if (rays_[k].first.body) out[index[k]] = &firsts_[index[k]];
  }
}

const Transform* PhysicsWorld::HitTransform(const Collider::Body& b) {
  return b.rb ? &b.rb->owner->transform() : b.transform;
}

void PhysicsWorld::TakeHit(FirstRay& r, const Vector3& origin, const RawHit& hit) const {
  r.first = hit;
  if (!r.target) return;
  if (hit.distance < r.settleBefore) {
    r.settled = HitTransform(*hit.body) != r.target;  // the target itself is never met so soon
    return;
  }
  if (r.exact || aimedCount_ < 0 || HitTransform(*hit.body) == r.target) return;
  r.exact = true;
  RawHit met;
  for (int i = 0; i < aimedCount_; ++i) {
    const Collider::Body& b = *aimed_[i];
    float t = 0.0f;
    Vector3 normal{0.0f};
    if (!shape_math::RayCapsuleEnterFromOutside(b.segA, b.segB, b.frame.dims.x, origin, r.dir, r.reach, t, normal) ||
        normal == Vec3::zero)
      continue;
    if (!NotAfter(t, b.seq, met)) continue;
    met = RawHit{const_cast<Collider::Body*>(&b), t, origin + r.dir * t, normal};
  }
  r.settleBefore = met.body ? met.distance : std::numeric_limits<float>::infinity();
  if (hit.distance < r.settleBefore) {
    r.settled = true;
    return;
  }
  if (met.body && NotAfter(met.distance, met.body->seq, hit)) r.first = met;
}

const PhysicsWorld::AimRecord& PhysicsWorld::AimRecordOf(const GameObject& object) {
  const uint64_t changes = GameObject::componentChanges();
  if (aimsOf_ != aimLinks_ || aimChanges_ != changes || aimRecords_.size() < 2 * colliders_.size()) {
    // Stale all at once: the first look at each object after a change fills its record again.
    size_t size = 64;
    while (size < 4 * colliders_.size()) size *= 2;
    if (aimRecords_.size() < size) aimRecords_.assign(size, AimRecord{});
    aimsOf_ = aimLinks_;
    aimChanges_ = changes;
    ++aimRound_;
  }
  const size_t mask = aimRecords_.size() - 1;
  size_t i = PointerSlot(&object, aimRecords_.size());
  while (aimRecords_[i].round == aimRound_ && aimRecords_[i].object != &object) i = (i + 1) & mask;
  AimRecord& a = aimRecords_[i];
  if (a.round == aimRound_) return a;
  a = AimRecord{&object, aimRound_};
  if (const Rigidbody* rb = object.GetComponent<Rigidbody>(); rb && rb->body_) {
    a.count = AimRecord::kNone;
    return a;
  }
  for (Component* c : object.CachedComponents<Collider>()) {
    const Collider::Body* b = static_cast<Collider*>(c)->body_;
    if (!b) continue;  // never met
    if (a.count == kAimedAtMost) {
      a.count = AimRecord::kNone;
      return a;
    }
    a.bodies[a.count++] = b;
  }
  return a;
}

void PhysicsWorld::AimAt(const Transform& target, const AimRecord& record, const Vector3& origin, FirstRay* rays, int n,
                         Filter f) {
  aimedCount_ = -1;
  if (record.count == AimRecord::kNone) return;
  aimedCount_ = 0;
  // Without a rigidbody of its own, what is reported as the target is a collider on its object
  // with no rigidbody above it. No point of one lies nearer along a ray than its bounding sphere,
  // grown by the exact test's touch and by rounding.
  float nearest[kRaysAtOnce];
  std::fill(nearest, nearest + n, std::numeric_limits<float>::infinity());
  for (int i = 0; i < record.count; ++i) {
    const Collider::Body* b = record.bodies[i];
    if (!b->inQuery || b->rb) continue;  // never met, or reported as a rigidbody's
    if (!b->round || !b->poseValid) {
      aimedCount_ = -1;
      return;
    }
    // Kept for the exact test, unless it is never reported: filtered out, or holding the start.
    if (PassesFilter(b, f) && !shape_math::CapsuleHolds(b->segA, b->segB, b->frame.dims.x, origin))
      aimed_[aimedCount_++] = b;
    // Nor nearer than where the ray comes within the radius of the axis seen from above: a circle
    // about the axis's middle, as wide as the radius and half the axis's lean across. Far tighter
    // for an upright capsule, whose sphere is as wide as it is tall.
    const float mx = 0.5f * (b->segA.x + b->segB.x) - origin.x, mz = 0.5f * (b->segA.z + b->segB.z) - origin.z;
    const float lx = b->segB.x - b->segA.x, lz = b->segB.z - b->segA.z;
    const float wide = b->frame.dims.x + 0.5f * std::sqrt(lx * lx + lz * lz) + shape_math::kTouch + 1e-3f;
    for (int k = 0; k < n; ++k) {
      const FirstRay& r = rays[k];
      const float along = glm::dot(b->frame.center - origin, r.dir);
      const float slack = 1e-3f + 1e-4f * std::fabs(along);
      float bound = along - b->reach - shape_math::kTouch - slack;
      if (r.level) {
        const float side = mx * r.uz - mz * r.ux, ahead = mx * r.ux + mz * r.uz;
        const float gap = wide * wide - side * side;
        bound = gap < 0.0f ? std::numeric_limits<float>::infinity()  // never within it
                           : std::max(bound, (ahead - std::sqrt(gap)) * r.perFlat - slack);
      }
      nearest[k] = std::min(nearest[k], bound);
    }
  }
  for (int k = 0; k < n; ++k) {
    rays[k].target = &target;
    rays[k].settleBefore = nearest[k];
    rays[k].exact = false;
  }
}

void PhysicsWorld::RaysToward(const Vector3& origin, const Vector3* dirs, const float* lengths, int n, Filter f,
                              const Transform& target, Physics::LineEnd* out) {
  using LineEnd = Physics::LineEnd;
  n = std::clamp(n, 0, kRaysAtOnce);
  auto end = [&](const RawHit* first) {
    return !first ? LineEnd::Nothing : HitTransform(*first->body) == &target ? LineEnd::Object : LineEnd::Obstacle;
  };
  const RawHit* first[kRaysAtOnce] = {};
  if (!indexedQueries_ || !queryWorld_) {
    RaysFirst(origin, dirs, lengths, n, f, first);
    for (int k = 0; k < n; ++k) out[k] = end(first[k]);
    return;
  }
  SyncForQueries();
  // The target's records, scattered in memory, are fetched while the rays are set up.
  const AimRecord& record = AimRecordOf(target.gameObject());
  for (int i = 0; i < record.count; ++i) FetchQueryFields(record.bodies[i]);
  int index[kRaysAtOnce];
  const int cast = StartRays(origin, dirs, lengths, n, index);
  for (int k = 0; k < n; ++k) out[k] = LineEnd::Nothing;
  AimAt(target, record, origin, rays_, cast, f);
  CastFirst(origin, rays_, cast, f);
  for (int k = 0; k < cast; ++k) {
    const FirstRay& r = rays_[k];
    out[index[k]] = r.settled ? LineEnd::Obstacle : end(r.first.body ? &r.first : nullptr);
  }
}

}  // namespace platform
