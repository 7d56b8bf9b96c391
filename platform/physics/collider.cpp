/*
 * Gives colliders their common behaviour: they join and leave the physics world with enabling,
 * answer geometric questions and turn their surface into triangles. Geometric queries build a
 * fresh shape frame from the collider on each call, so they need no body in the world, while
 * isStatic and movedByTransform read the body record and are false without one. CollectTriangles
 * picks a triangulator by shape kind, and each of these appends world-space vertices and offsets
 * its indices by the count already there.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_math.h"

namespace platform {
namespace {

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Adds triangle (a, b, c) of `v`, wound so that its normal points away from `inside`.
void AddOutward(std::vector<Vector3>& v, std::vector<int>& tris, int a, int b, int c, const Vector3& inside) {
  // The normal's sign against the direction from the inside point to the triangle's centre tells
  // the winding; swapping two corners flips it. This works for convex shapes with `inside` in
  // their interior.
  const Vector3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
  const Vector3 out = (v[a] + v[b] + v[c]) / 3.0f - inside;
  if (glm::dot(n, out) < 0.0f) std::swap(b, c);
  tris.insert(tris.end(), {a, b, c});
}

void BoxTriangles(const ShapeFrame& f, std::vector<Vector3>& v, std::vector<int>& tris) {
  const int base = static_cast<int>(v.size());
  // The bits of i choose the sign on each axis: i = 5 (binary 101) is +x, -y, +z. f.dims holds
  // half sizes here.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? f.dims.x : -f.dims.x, (i & 2) ? f.dims.y : -f.dims.y,
                         (i & 4) ? f.dims.z : -f.dims.z};
    v.push_back(f.center + f.rotation * corner);
  }
  // Each face lists its corners going round the edge, so the two triangles split it along the q[0]
  // to q[2] diagonal. The winding of a row doesn't matter, as AddOutward settles it.
  static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& q : kFaces) {
    AddOutward(v, tris, base + q[0], base + q[1], base + q[2], f.center);
    AddOutward(v, tris, base + q[0], base + q[2], base + q[3], f.center);
  }
}

// Spheres and capsules: latitude rings of two hemispheres, `segment` apart along the local y axis.
void RoundTriangles(const ShapeFrame& f, float radius, float segment, std::vector<Vector3>& v, std::vector<int>& tris) {
  constexpr int kRingsPerHalf = 4;
  constexpr int kSides = 12;
  const int base = static_cast<int>(v.size());
  int rings = 0;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i <= kRingsPerHalf; ++i) {
      // phi runs from -90 to 0 degrees in the lower half and from 0 to 90 in the upper, giving 10
      // rings of 12 points. The equator occurs twice, 2 * segment apart: the band between is a
      // capsule's cylinder, and has no area for a sphere.
      const float phi = (half == 0 ? -1.0f : 0.0f) * 1.5707963f + 1.5707963f * static_cast<float>(i) / kRingsPerHalf;
      const float y = radius * std::sin(phi) + (half == 0 ? -segment : segment);
      const float ring = radius * std::cos(phi);
      for (int s = 0; s < kSides; ++s) {
        const float a = 6.2831853f * static_cast<float>(s) / kSides;
        v.push_back(f.center + f.rotation * Vector3{ring * std::cos(a), y, ring * std::sin(a)});
      }
      ++rings;
    }
  }
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kSides; ++s) {
      // The modulo joins side 11 back to side 0, closing the ring.
      const int a = base + r * kSides + s, b = base + r * kSides + (s + 1) % kSides;
      const int c = a + kSides, d = b + kSides;
      AddOutward(v, tris, a, b, d, f.center);
      AddOutward(v, tris, a, d, c, f.center);
    }
  }
}

// Authored meshes have no agreed winding; each triangle is turned to face up so that floors walk.
void MeshTriangles(const ShapeFrame& f, std::vector<Vector3>& v, std::vector<int>& tris) {
  if (!f.meshVertices || !f.meshTriangles) return;
  const int base = static_cast<int>(v.size());
  const int n = static_cast<int>(f.meshVertices->size());
  for (const Vector3& p : *f.meshVertices) {
    const Vector3 w = f.meshOrigin + f.rotation * (f.meshScale * p);
    // A vertex is pushed even when broken, so that source index k stays at base + k.
    v.push_back(Finite(w) ? w : f.meshOrigin);  // broken vertices stand in place; their triangles are skipped
  }
  // A trailing group of fewer than three indices is dropped.
  for (size_t t = 0; t + 2 < f.meshTriangles->size(); t += 3) {
    int a = (*f.meshTriangles)[t], b = (*f.meshTriangles)[t + 1], c = (*f.meshTriangles)[t + 2];
    // Checked before the offset is added, while the indices still refer to the mesh's own
    // vertices.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (!Finite((*f.meshVertices)[a]) || !Finite((*f.meshVertices)[b]) || !Finite((*f.meshVertices)[c])) continue;
    a += base, b += base, c += base;
    if (glm::cross(v[b] - v[a], v[c] - v[a]).y < 0.0f) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
}

}  // namespace

// Points on the faces count as inside; a NaN coordinate fails its comparisons and gives false.
bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// The copy starts without body_ and spare_; sharing them would have two colliders release the same
// records.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  if (body_) PhysicsWorld::Get().RemoveCollider(*this, false);
  delete spare_;
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (body_) PhysicsWorld::Get().RemoveCollider(*this, true);
}

// The spare is marked too, so a change made while disabled is not lost when that body is taken
// back.
void Collider::MarkShapeDirty() {
  if (body_) body_->shapeDirty = true;
  if (spare_) spare_->shapeDirty = true;
}

Bounds Collider::bounds() const { return shape_math::BoundsOf(shape_math::FrameOf(*this)); }

Vector3 Collider::ClosestPoint(const Vector3& p) const {
  return shape_math::ClosestPoint(shape_math::FrameOf(*this), p);
}

bool Collider::ContainsPoint(const Vector3& p) const { return shape_math::Contains(shape_math::FrameOf(*this), p); }

bool Collider::movedByTransform() const { return body_ && body_->moved; }

// The walk up the ancestors comes last, so it is skipped for colliders out of the world or already
// moved.
bool Collider::isStatic() const { return body_ && !body_->moved && !attachedRigidbody(); }

// Asked for every contact delivered: the object's cached lookup answers the usual cases (no
// rigidbody, or a first one in the world) without a type check per component.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* first = t->gameObject().GetComponent<Rigidbody>();
    if (!first) continue;
    // A rigidbody counts only while it has a body. If the first on the object has none, the loop
    // below looks for a later one that does, before the search moves to the parent.
    if (first->body_) return first;
    for (const auto& c : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->body_) return rb;
    }
  }
  return nullptr;
}

// Appends without clearing, so several colliders can be gathered into the same two vectors.
void Collider::CollectTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
  const ShapeFrame f = shape_math::FrameOf(*this);
  switch (f.kind) {
    case ColliderShape::Kind::Box: BoxTriangles(f, vertices, triangles); break;
    case ColliderShape::Kind::Sphere: RoundTriangles(f, f.dims.x, 0.0f, vertices, triangles); break;
    case ColliderShape::Kind::Capsule: RoundTriangles(f, f.dims.x, f.dims.y, vertices, triangles); break;
    case ColliderShape::Kind::Mesh: MeshTriangles(f, vertices, triangles); break;
    case ColliderShape::Kind::None: break;
  }
}

}  // namespace platform
