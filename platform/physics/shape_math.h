#pragma once

#include <algorithm>
#include <cmath>
// Closest points, containment and bounds of the collider shapes, from their world frame. Plain
// maths over the engine's vectors: no physics world and no Bullet.

#include <vector>

#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"

namespace platform {

// A collider's world frame: where its shape sits, and its dimensions with the object's scale applied.
struct ShapeFrame {
  ColliderShape::Kind kind = ColliderShape::Kind::None;
  Vector3 center{0.0f};  // world centre of the shape
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 dims{0.0f};  // box: half extents; sphere: x radius; capsule: x radius, y half segment
  const std::vector<Vector3>* meshVertices = nullptr;  // mesh: local vertices, scaled by meshScale
  const std::vector<int>* meshTriangles = nullptr;
  Vector3 meshScale{1.0f};
  Vector3 meshOrigin{0.0f};  // mesh: world position of the object
};

namespace shape_math {
ShapeFrame FrameOf(const Collider& c);
Vector3 ClosestPoint(const ShapeFrame& f, const Vector3& p);
bool Contains(const ShapeFrame& f, const Vector3& p);
Bounds BoundsOf(const ShapeFrame& f);
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
// A ray that passes this close to a shape's surface touches it, and touching is meeting: a ray
// along the floor meets the box that stands on it.
constexpr float kTouch = 1e-5f;
// First point where the ray origin + t * dir (dir of unit length, 0 <= t <= maxT) enters a box,
// sphere or capsule, from outside it; boxes have their edges rounded by `boxRounding` as the
// collision shapes do. False for meshes and shapes the ray misses. `normal` points out of the shape.
bool RayEnter(const ShapeFrame& f, float boxRounding, const Vector3& origin, const Vector3& dir, float maxT, float& t,
              Vector3& normal);
// Whether a ray may meet an upright shape whose axis stands at (cx, cz) from the ray's start: it
// passes within `bound` of the axis seen from above before `flatLimit` across, and is between the
// heights `low` and `high` somewhere over that stretch. The ray: unit direction across (ux, uz),
// length per unit across `perFlat`, start height `y`, rise per unit of length `dy`.
// The second half of UprightMayMeet, once the ray is known to pass within `bound` of the axis seen
// from above: `ahead` is how far across the axis lies along the ray, `across` half the flat stretch
// the ray spends within `bound` of it.
// Its first part: false when the ray leaves the bound before it, or enters it only past `flatLimit`;
// else the lowest and highest heights of the ray while within the bound. Worked across: `rise` is
// the ray's rise per unit across (dy * perFlat).
inline bool UprightSpanAcross(float ahead, float across, float bound, float y, float rise, float flatLimit, float& lo,
                              float& hi) {
  if (ahead > flatLimit + bound) return false;
  const float u0 = std::max(ahead - across, 0.0f), u1 = std::min(ahead + across, flatLimit);
  const float y0 = y + rise * u0, y1 = y + rise * u1;
  lo = std::min(y0, y1);
  hi = std::max(y0, y1);
  return u0 <= u1;
}
inline bool UprightMayMeetAlong(float ahead, float across, float bound, float low, float high, float perFlat, float y,
                                float dy, float flatLimit) {
  float lo = 0.0f, hi = 0.0f;
  return UprightSpanAcross(ahead, across, bound, y, dy * perFlat, flatLimit, lo, hi) && lo <= high && hi >= low;
}
inline bool UprightMayMeet(float cx, float cz, float bound, float low, float high, float ux, float uz, float perFlat,
                           float y, float dy, float flatLimit) {
  const float side = cx * uz - cz * ux, ahead = cx * ux + cz * uz;
  const float gap = bound * bound - side * side;
  if (gap < 0.0f || ahead < -bound) return false;
  return UprightMayMeetAlong(ahead, std::sqrt(gap), bound, low, high, perFlat, y, dy, flatLimit);
}
// False when the ray's span surely misses the capsule about the segment a-b: cheap, and never false
// for a ray that RayCapsuleEnter finds entering.
bool RayNearCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                    float maxT);
// The same for a capsule given by the world ends of its axis segment (a sphere: both ends alike).
bool RayCapsuleEnter(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                     float maxT, float& t, Vector3& normal);
// Squared distance between the segments a0-a1 and b0-b1 (either may be a point).
float SegmentSegmentDistanceSq(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1);
// Squared distance between the segment a-b and the box |p_i| <= e_i (all in the box's frame).
float SegmentBoxDistanceSq(const Vector3& a, const Vector3& b, const Vector3& e);
// Whether the capsule about the segment a-b holds `point`, its surface included: a ray from there
// enters it at once.
bool CapsuleHolds(const Vector3& a, const Vector3& b, float radius, const Vector3& point);
// RayCapsuleEnter without its first cheap test, for callers that have screened the ray already.
bool RayCapsuleEnterScreened(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                             const Vector3& dir, float maxT, float& t, Vector3& normal);
// The same for a start known to lie outside the capsule (CapsuleHolds false).
bool RayCapsuleEnterFromOutside(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                                const Vector3& dir, float maxT, float& t, Vector3& normal);
// The rounding of a box's edges in the collision world, from its half extents.
float BoxRounding(const Vector3& halfExtents);
// Smallest half extent of a convex shape: how far it may move in one step without a sweep.
float MinHalfExtent(const ShapeFrame& f);
}  // namespace shape_math

}  // namespace platform
