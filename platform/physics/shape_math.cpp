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

}  // namespace platform::shape_math
