// Closest points, containment and bounds of the collider shapes, from their world frame.

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/shape_math.h"

namespace platform::shape_math {
namespace {

// Shapes are never thinner than this, so that degenerate authored sizes still make valid Bullet shapes.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 MeshVertex(const ShapeFrame& f, int i) {
  return f.meshOrigin + f.rotation * (f.meshScale * (*f.meshVertices)[static_cast<size_t>(i)]);
}

bool ValidTriangle(const ShapeFrame& f, size_t t) {
  const auto n = static_cast<int>(f.meshVertices->size());
  for (size_t k = 0; k < 3; ++k) {
    const int i = (*f.meshTriangles)[t + k];
    if (i < 0 || i >= n) return false;
  }
  return true;
}

Vector3 MeshClosest(const ShapeFrame& f, const Vector3& p) {
  if (!f.meshVertices || !f.meshTriangles) return f.meshOrigin;
  Vector3 best = f.meshOrigin;
  float bestD = -1.0f;
  for (size_t t = 0; t + 2 < f.meshTriangles->size(); t += 3) {
    if (!ValidTriangle(f, t)) continue;
    const Vector3 q =
        ClosestOnTriangle(p, MeshVertex(f, (*f.meshTriangles)[t]), MeshVertex(f, (*f.meshTriangles)[t + 1]),
                          MeshVertex(f, (*f.meshTriangles)[t + 2]));
    const float d = glm::dot(q - p, q - p);
    if (!(d >= 0.0f)) continue;  // a broken vertex
    if (bestD < 0.0f || d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

}  // namespace

// Nearest point of triangle abc to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

ShapeFrame FrameOf(const Collider& c) {
  const Transform& t = c.transform();
  const ColliderShape s = c.shape();
  const Vector3 scale = t.lossyScale();
  const Vector3 sc = Abs(scale);
  ShapeFrame f;
  f.kind = s.kind;
  f.rotation = t.rotation();
  f.center = t.position() + f.rotation * (scale * s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Box: f.dims = glm::max(Abs(s.size) * sc * 0.5f, Vector3(kMinExtent)); break;
    case ColliderShape::Kind::Sphere:
      f.dims.x = std::max(std::fabs(s.size.x) * std::max({sc.x, sc.y, sc.z}), kMinExtent);
      break;
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(std::fabs(s.size.x) * std::max(sc.x, sc.z), kMinExtent);
      const float half = std::fabs(s.size.y) * sc.y * 0.5f;
      f.dims = {r, std::max(half - r, 0.0f), 0.0f};
      break;
    }
    case ColliderShape::Kind::Mesh:
      if (const auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        f.meshVertices = &m->vertices;
        f.meshTriangles = &m->triangles;
      }
      f.meshScale = scale;
      f.meshOrigin = t.position();
      break;
    case ColliderShape::Kind::None: break;
  }
  return f;
}

Vector3 ClosestPoint(const ShapeFrame& f, const Vector3& p) {
  if (f.kind == ColliderShape::Kind::Mesh) return MeshClosest(f, p);
  const Quaternion inv = glm::inverse(f.rotation);
  const Vector3 local = inv * (p - f.center);
  switch (f.kind) {
    case ColliderShape::Kind::Box: return f.center + f.rotation * glm::clamp(local, -f.dims, f.dims);
    case ColliderShape::Kind::Sphere: {
      const float len = glm::length(local);
      if (len <= f.dims.x) return p;
      return f.center + f.rotation * (local * (f.dims.x / len));
    }
    case ColliderShape::Kind::Capsule: {
      const Vector3 axisPoint{0.0f, std::clamp(local.y, -f.dims.y, f.dims.y), 0.0f};
      const Vector3 d = local - axisPoint;
      const float len = glm::length(d);
      if (len <= f.dims.x) return p;
      return f.center + f.rotation * (axisPoint + d * (f.dims.x / len));
    }
    default: return f.center;
  }
}

bool Contains(const ShapeFrame& f, const Vector3& p) {
  if (f.kind == ColliderShape::Kind::Mesh || f.kind == ColliderShape::Kind::None) return false;
  const Vector3 local = glm::inverse(f.rotation) * (p - f.center);
  switch (f.kind) {
    case ColliderShape::Kind::Box:
      return std::fabs(local.x) <= f.dims.x && std::fabs(local.y) <= f.dims.y && std::fabs(local.z) <= f.dims.z;
    case ColliderShape::Kind::Sphere: return glm::dot(local, local) <= f.dims.x * f.dims.x;
    case ColliderShape::Kind::Capsule: {
      const Vector3 d = local - Vector3{0.0f, std::clamp(local.y, -f.dims.y, f.dims.y), 0.0f};
      return glm::dot(d, d) <= f.dims.x * f.dims.x;
    }
    default: return false;
  }
}

Bounds BoundsOf(const ShapeFrame& f) {
  const glm::mat3 r = glm::mat3_cast(f.rotation);
  const glm::mat3 ar{Abs(r[0]), Abs(r[1]), Abs(r[2])};
  switch (f.kind) {
    case ColliderShape::Kind::Box: return {f.center, ar * f.dims};
    case ColliderShape::Kind::Sphere: return {f.center, Vector3(f.dims.x)};
    case ColliderShape::Kind::Capsule: return {f.center, ar[1] * f.dims.y + Vector3(f.dims.x)};
    case ColliderShape::Kind::Mesh: {
      if (!f.meshVertices || f.meshVertices->empty()) return {f.meshOrigin, Vector3(0.0f)};
      Vector3 lo = MeshVertex(f, 0), hi = lo;
      for (size_t i = 1; i < f.meshVertices->size(); ++i) {
        const Vector3 v = MeshVertex(f, static_cast<int>(i));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    case ColliderShape::Kind::None: break;
  }
  return {f.center, Vector3(0.0f)};
}

float MinHalfExtent(const ShapeFrame& f) {
  switch (f.kind) {
    case ColliderShape::Kind::Box: return std::min({f.dims.x, f.dims.y, f.dims.z});
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: return f.dims.x;
    default: return 0.0f;
  }
}

namespace {

// Entry of the ray into a sphere of radius r about c, from outside.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float maxT, float& t) {
  const Vector3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  const float hit = std::max(-b - std::sqrt(disc), 0.0f);
  if (hit > maxT) return false;
  t = hit;
  return true;
}

// Entry into the capsule around the segment a-b (local space of the segment: any), radius r.
bool RaySegmentCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& o, const Vector3& d, float maxT,
                       float& t, Vector3& normal) {
  const Vector3 axis = b - a;
  const float len2 = glm::dot(axis, axis);
  float best = maxT;
  bool found = false;
  if (len2 > 0.0f) {
    // The side: |(o + t d - a) x axis|^2 = r^2 |axis|^2, with the foot inside the segment.
    const Vector3 m = o - a;
    const float md = glm::dot(m, axis), nd = glm::dot(d, axis);
    const float aa = len2 - nd * nd;  // |d|^2 len2 - nd^2 with |d| = 1
    const float bb = len2 * glm::dot(m, d) - nd * md;
    const float cc = len2 * (glm::dot(m, m) - r * r) - md * md;
    if (aa > 1e-12f) {
      // The end spheres lie within the endless cylinder about the axis: a ray that never enters
      // it meets neither, and one entering it over the segment meets neither sooner.
      const float disc = bb * bb - aa * cc;
      if (disc < 0.0f) return false;
      const float hit = (-bb - std::sqrt(disc)) / aa;
      const float foot = md + hit * nd;
      if (hit >= 0.0f && foot >= 0.0f && foot <= len2) {
        if (hit > maxT) return false;
        t = hit;
        normal = Vec3::Normalize(o + d * hit - (a + axis * (foot / len2)));
        return true;
      }
    }
  }
  float ts = 0.0f;
  for (const Vector3& end : {a, b}) {
    if (!RaySphere(end, r, o, d, best, ts)) continue;
    if (found && ts >= best) continue;
    best = ts;
    found = true;
    normal = o + d * ts - end;
  }
  if (!found) return false;
  t = best;
  normal = Vec3::Normalize(normal);
  return true;
}

// Entry into the box |p_i| <= e_i (local), with the normal of the face entered.
bool RayBox(const Vector3& e, const Vector3& o, const Vector3& d, float maxT, float& t, Vector3& normal) {
  float lo = 0.0f, hi = maxT;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -e[i] || o[i] > e[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (-e[i] - o[i]) * inv, t1 = (e[i] - o[i]) * inv;
    float s = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    if (t0 > lo) {
      lo = t0;
      axis = i;
      sign = s;
    }
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = lo;
  normal = Vector3{0.0f};
  normal[axis] = sign;
  return true;
}

// Entry into the box of half extents e whose edges are rounded by m: the inner box e - m grown by m.
bool RayRoundedBox(const Vector3& e, float m, const Vector3& o, const Vector3& d, float maxT, float& t,
                   Vector3& normal) {
  if (!RayBox(e, o, d, maxT, t, normal)) return false;
  const Vector3 inner = glm::max(e - Vector3(m), Vector3(0.0f));
  const Vector3 p = o + d * t;
  int outside = 0;
  for (int i = 0; i < 3; ++i) outside += std::fabs(p[i]) > inner[i] ? 1 : 0;
  if (outside <= 1 || m <= 0.0f) return true;  // a flat face
  // Near an edge or a corner: the nearest of the faces and the twelve rounded edges.
  float best = maxT;
  bool found = false;
  Vector3 n{0.0f};
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // Face i at s * e_i, inside the inner extents in j and k.
      if (std::fabs(d[i]) > 1e-12f) {
        const float tf = (s * e[i] - o[i]) / d[i];
        if (tf >= 0.0f && tf <= best && d[i] * s < 0.0f) {
          const Vector3 q = o + d * tf;
          if (std::fabs(q[j]) <= inner[j] && std::fabs(q[k]) <= inner[k]) {
            best = tf;
            found = true;
            n = Vector3{0.0f};
            n[i] = s;
          }
        }
      }
      // Edges along axis i at (j, k) corners.
      for (float sk : {-1.0f, 1.0f}) {
        Vector3 a{0.0f}, b{0.0f};
        a[i] = -inner[i];
        b[i] = inner[i];
        a[j] = b[j] = s * inner[j];
        a[k] = b[k] = sk * inner[k];
        float te = 0.0f;
        Vector3 ne{0.0f};
        if (RaySegmentCapsule(a, b, m, o, d, best, te, ne) && (!found || te < best)) {
          best = te;
          found = true;
          n = ne;
        }
      }
    }
  }
  if (!found) return false;
  t = best;
  normal = n;
  return true;
}

}  // namespace

bool RayNearCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                    float maxT) {
  // A little slack keeps every ray that enters, rounding included.
  const Vector3 axis = b - a;
  const float flat = dir.x * dir.x + dir.z * dir.z;
  const float lean = std::fabs(axis.x) + std::fabs(axis.z);  // a turned upright axis keeps a trace of it
  if (lean <= 1e-4f && flat > 1e-6f) {
    // Upright, as characters stand.
    const float slack = (radius + lean) * 1.001f + 1e-4f;
    const float across = std::sqrt(flat);
    return UprightMayMeet((a.x + b.x) * 0.5f - origin.x, (a.z + b.z) * 0.5f - origin.z, slack,
                          std::min(a.y, b.y) - slack, std::max(a.y, b.y) + slack, dir.x / across, dir.z / across,
                          1.0f / across, origin.y, dir.y, maxT * across);
  }
  // Otherwise the closest approach of the ray's span (0..maxT) and the axis segment.
  const float slack = radius * 1.001f + 1e-4f;
  return SegmentSegmentDistanceSq(origin, origin + dir * maxT, a, b) <= slack * slack;
}

bool RayCapsuleEnter(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                     float maxT, float& t, Vector3& normal) {
  // Most candidates of a ray pass well off the axis.
  return RayNearCapsule(a, b, radius, origin, dir, maxT) &&
         RayCapsuleEnterScreened(a, b, radius, origin, dir, maxT, t, normal);
}

bool CapsuleHolds(const Vector3& a, const Vector3& b, float radius, const Vector3& point) {
  const Vector3 axis = b - a;
  const float len2 = glm::dot(axis, axis);
  const float u = len2 > 0.0f ? std::clamp(glm::dot(point - a, axis) / len2, 0.0f, 1.0f) : 0.0f;
  const Vector3 foot = a + axis * u;
  return glm::dot(point - foot, point - foot) <= radius * radius;
}

bool RayCapsuleEnterScreened(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                             const Vector3& dir, float maxT, float& t, Vector3& normal) {
  // Starting inside counts as entering at once.
  if (CapsuleHolds(a, b, radius, origin)) {
    t = 0.0f;
    normal = Vector3{0.0f};
    return true;
  }
  return RayCapsuleEnterFromOutside(a, b, radius, origin, dir, maxT, t, normal);
}

bool RayCapsuleEnterFromOutside(const Vector3& a, const Vector3& b, float radius, const Vector3& origin,
                                const Vector3& dir, float maxT, float& t, Vector3& normal) {
  const Vector3 axis = b - a;
  const float len2 = glm::dot(axis, axis);
  // Solved from a point of the ray just short of the shape's bounding sphere: from far away the
  // quadratics lose the digits that tell where the ray enters.
  const Vector3 mid = (a + b) * 0.5f;
  const float start = std::max(glm::dot(mid - origin, dir) - radius - std::sqrt(len2) * 0.5f, 0.0f);
  const Vector3 near = origin + dir * start;
  // The span is checked on the sum, as callers compare it: maxT - start may round below the entry.
  const float span = maxT - start + 1e-3f;
  float enter = 0.0f;
  Vector3 n{0.0f};
  if (a == b) {
    if (!RaySphere(a, radius + kTouch, near, dir, span, enter)) return false;
    n = Vec3::Normalize(near + dir * enter - a);
  } else if (!RaySegmentCapsule(a, b, radius + kTouch, near, dir, span, enter, n)) {
    return false;
  }
  if (!(start + enter <= maxT)) return false;
  t = start + enter;
  normal = n;
  return true;
}

float SegmentSegmentDistanceSq(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
  const Vector3 d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= 1e-12f && e <= 1e-12f) {
    // Two points.
  } else if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vector3 gap = (a0 + d1 * s) - (b0 + d2 * t);
  return glm::dot(gap, gap);
}

float SegmentBoxDistanceSq(const Vector3& a, const Vector3& b, const Vector3& e) {
  // The squared distance along the segment is convex and, between the points where the segment
  // crosses a face plane, a quadratic: the least of those pieces' minima is the answer.
  const Vector3 u = b - a;
  auto at = [&](float s) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float over = std::fabs(a[i] + u[i] * s) - e[i];
      if (over > 0.0f) sum += over * over;
    }
    return sum;
  };
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(u[i]) <= 1e-12f) continue;
    for (const float plane : {-e[i], e[i]}) {
      const float s = (plane - a[i]) / u[i];
      if (s > 0.0f && s < 1.0f) cuts[n++] = s;
    }
  }
  cuts[n++] = 1.0f;
  std::sort(cuts, cuts + n);
  float best = std::min(at(0.0f), at(1.0f));
  for (int k = 0; k + 1 < n; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1];
    if (hi <= lo) continue;
    // On this piece each axis is inside its slab or beyond one face throughout.
    const float mid = (lo + hi) * 0.5f;
    float qa = 0.0f, qb = 0.0f;  // sum of (a_i - plane + u_i s)^2 over the axes outside: qa s^2 + qb s + ...
    for (int i = 0; i < 3; ++i) {
      const float p = a[i] + u[i] * mid;
      if (std::fabs(p) <= e[i]) continue;
      const float o = a[i] - (p > 0.0f ? e[i] : -e[i]);
      qa += u[i] * u[i];
      qb += 2.0f * o * u[i];
    }
    if (qa <= 0.0f) {
      best = std::min(best, at(mid));
      continue;
    }
    best = std::min(best, at(std::clamp(-qb / (2.0f * qa), lo, hi)));
  }
  return best;
}

float BoxRounding(const Vector3& halfExtents) {
  return std::min(0.04f, 0.25f * std::min({halfExtents.x, halfExtents.y, halfExtents.z}));
}

bool RayEnter(const ShapeFrame& f, float boxRounding, const Vector3& origin, const Vector3& dir, float maxT, float& t,
              Vector3& normal) {
  const Quaternion inv = glm::inverse(f.rotation);
  const Vector3 o = inv * (origin - f.center);
  const Vector3 d = inv * dir;
  bool hit = false;
  switch (f.kind) {
    case ColliderShape::Kind::Box:
      hit = RayRoundedBox(f.dims + Vector3(kTouch), boxRounding + kTouch, o, d, maxT, t, normal);
      break;
    case ColliderShape::Kind::Sphere:
      hit = RaySphere(Vector3{0.0f}, f.dims.x + kTouch, o, d, maxT, t);
      if (hit) normal = Vec3::Normalize(o + d * t);
      break;
    case ColliderShape::Kind::Capsule:
      hit =
          RaySegmentCapsule({0.0f, -f.dims.y, 0.0f}, {0.0f, f.dims.y, 0.0f}, f.dims.x + kTouch, o, d, maxT, t, normal);
      break;
    default: return false;
  }
  if (hit) normal = f.rotation * normal;
  return hit;
}

}  // namespace platform::shape_math
