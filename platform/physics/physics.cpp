/*
 * Puts the static query interface on top of PhysicsWorld. Each query packs its layer mask and
 * trigger choice into a Filter, lets the world do the search and turns the raw hits into results
 * that refer to components. Line queries first become rays with a direction and a length, and
 * lines of no length are dropped before the world sees them. The batched forms pack the remaining
 * rays together and keep a table from ray back to line. Variants that return a vector or take
 * fewer outputs mostly forward to a fuller one.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

PhysicsWorld::Filter MakeFilter(int layerMask, QueryTriggerInteraction q) {
  // UseGlobal reads Physics::queriesHitTriggers on each call, so a change to it applies from the
  // next query. Of the other two, Collide gives true and Ignore false.
  const bool triggers =
      q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
  return {layerMask, triggers};
}

// The raw hit points at body records; their owner fields lead back to the components. A collider
// without a rigidbody record reports a null rigidbody and its own transform.
RaycastHit ToHit(const PhysicsWorld::RawHit& h) {
  RaycastHit hit;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.collider = h.body->owner;
  hit.rigidbody = h.body->rb ? h.body->rb->owner : nullptr;
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
  return hit;
}

// Replaces what the vector held but keeps its capacity, so a caller that reuses one vector stops
// allocating once it is large enough.
int Fill(const std::vector<PhysicsWorld::RawHit>& raw, std::vector<RaycastHit>& out) {
  out.clear();
  for (const auto& h : raw) out.push_back(ToHit(h));
  return static_cast<int>(out.size());
}

// Layer masks are 32-bit, one bit per layer.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// The ray a line from start to end is cast as; false for a line of no length, which meets nothing.
bool LineRay(const Vector3& start, const Vector3& end, Vector3& dir, float& length) {
  const Vector3 d = end - start;
  length = glm::length(d);
  // Written as a negation so that a NaN length is refused as well as zero; the division below then
  // never divides by zero. A line from (0, 0, 0) to (0, 0, 4) gives direction (0, 0, 1) and length
  // 4.
  if (!(length > 0.0f)) return false;
  dir = d / length;
  return true;
}

// The rays of up to kLinesAtOnce lines, skipping lines of no length; line[i] is the line ray i is.
int LineRays(const Vector3& start, const Vector3* ends, int count, Vector3* dirs, float* lengths, int* line) {
  // The whole batch goes to the world in a single call, so it must fit the world's own limit.
  static_assert(Physics::kLinesAtOnce <= PhysicsWorld::kRaysAtOnce);
  // Lines beyond kLinesAtOnce are ignored and a negative count casts none, which keeps the
  // callers' fixed arrays in bounds.
  count = std::clamp(count, 0, Physics::kLinesAtOnce);
  int cast = 0;
  for (int k = 0; k < count; ++k) {
    // The very ray Linecast would cast.
    if (!LineRay(start, ends[k], dirs[cast], lengths[cast])) continue;
    // cast advances only for a kept line, so a skipped one has its slot overwritten by the next.
    // With three ends of which the second equals the start, the result is 2 and line begins 0, 2.
    line[cast++] = k;
  }
  return cast;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  const PhysicsWorld::RawHit* first =
      PhysicsWorld::Get().RayFirst(origin, direction, maxDistance, MakeFilter(layerMask, q));
  // On a miss `hit` keeps whatever the caller had in it.
  if (!first) return false;
  hit = ToHit(*first);
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  // Needs only whether something was met, so no RaycastHit is built.
  return PhysicsWorld::Get().RayFirst(origin, direction, maxDistance, MakeFilter(layerMask, q)) != nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  RaycastNonAlloc(origin, direction, out, maxDistance, layerMask, q);
  return out;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Fill(PhysicsWorld::Get().RayAll(origin, direction, maxDistance, MakeFilter(layerMask, q)), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  Vector3 dir{0.0f};
  float length = 0.0f;
  if (!LineRay(start, end, dir, length)) return false;
  // The line's length becomes the ray's maximum distance, so the ray stops at `end`.
  return Raycast(start, dir, hit, length, layerMask, q);
}

// Returns a bit mask with bit k set when line k met something, and writes hits[k] for those lines
// only; the other entries keep their old contents. `hits` is indexed by line, so it needs room for
// every line that may be cast.
unsigned Physics::LinecastEach(const Vector3& start, const Vector3* ends, int count, RaycastHit* hits, int layerMask,
                               QueryTriggerInteraction q) {
  Vector3 dirs[kLinesAtOnce];
  float lengths[kLinesAtOnce];
  int line[kLinesAtOnce];
  const int cast = LineRays(start, ends, count, dirs, lengths, line);
  const PhysicsWorld::RawHit* first[kLinesAtOnce] = {};
  PhysicsWorld::Get().RaysFirst(start, dirs, lengths, cast, MakeFilter(layerMask, q), first);
  unsigned met = 0;
  for (int k = 0; k < cast; ++k) {
    if (!first[k]) continue;
    // Results go back under the line's own index. If line holds 0, 2 and only the second ray hits,
    // hits[2] is filled and the mask is 4.
    hits[line[k]] = ToHit(*first[k]);
    met |= 1u << line[k];
  }
  return met;
}

void Physics::LinecastEachToward(const Vector3& start, const Vector3* ends, int count, const Transform& target,
                                 LineEnd* out, int layerMask, QueryTriggerInteraction q) {
  // Each line gets an answer before the casts, because the loop at the end writes only the lines
  // that became rays.
  for (int k = 0; k < std::clamp(count, 0, kLinesAtOnce); ++k)
    out[k] = LineEnd::Nothing;  // lines of no length meet nothing
  Vector3 dirs[kLinesAtOnce];
  float lengths[kLinesAtOnce];
  int line[kLinesAtOnce];
  // `target` goes to the world along with the rays, and the world gives one LineEnd per ray in
  // packed order.
  const int cast = LineRays(start, ends, count, dirs, lengths, line);
  LineEnd found[kLinesAtOnce];
  PhysicsWorld::Get().RaysToward(start, dirs, lengths, cast, MakeFilter(layerMask, q), target, found);
  for (int k = 0; k < cast; ++k) out[line[k]] = found[k];
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, q);
}

// Reports the front entry of the sweep, so it relies on the world placing the wanted hit first.
// `hit` is untouched when nothing is met.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  const auto& hits =
      PhysicsWorld::Get().SphereSweepAll(origin, radius, direction, maxDistance, MakeFilter(layerMask, q), false);
  if (hits.empty()) return false;
  hit = ToHit(hits.front());
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  SphereCastNonAlloc(origin, radius, direction, out, maxDistance, layerMask, q);
  return out;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  // Passes true as the last argument where SphereCast, which reads a single hit, passes false.
  return Fill(
      PhysicsWorld::Get().SphereSweepAll(origin, radius, direction, maxDistance, MakeFilter(layerMask, q), true),
      results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(position, radius, out, layerMask, q);
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction q) {
  results.clear();
  for (const auto& h : PhysicsWorld::Get().SphereOverlap(position, radius, MakeFilter(layerMask, q)))
    results.push_back(h.body->owner);
  return static_cast<int>(results.size());
}

// Gives the handle and object kept on the body record instead of the collider pointer; the search
// and its filter are the same as in the overload above.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Overlapping>& results,
                                   int layerMask, QueryTriggerInteraction q) {
  results.clear();
  for (const auto& h : PhysicsWorld::Get().SphereOverlap(position, radius, MakeFilter(layerMask, q)))
    results.push_back({h.body->handle, h.body->object});
  return static_cast<int>(results.size());
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  // Runs the full overlap search and looks only at whether it found anything.
  return !PhysicsWorld::Get().SphereOverlap(position, radius, MakeFilter(layerMask, q)).empty();
}

// A layer outside 0 to 31 is logged and leaves the settings as they were; both layers must be
// valid for the pair to change.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Debug::LogError("Physics.IgnoreLayerCollision: layers must be between 0 and 31 (got " + std::to_string(layer1) +
                    " and " + std::to_string(layer2) + ")");
    return;
  }
  PhysicsWorld::Get().SetIgnoreLayers(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // Unlike the setter, an invalid layer here gives false without a log entry.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return PhysicsWorld::Get().IgnoresLayers(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

// The hold on syncing lasts as long as this object lives, so a scoped instance releases it on
// every way out of the scope, including an exception.
Physics::SameWorld::SameWorld() { PhysicsWorld::Get().HoldSync(true); }

Physics::SameWorld::~SameWorld() { PhysicsWorld::Get().HoldSync(false); }

}  // namespace platform
