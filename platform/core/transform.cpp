/*
 * Derives world poses on demand by walking up the parent chain, and writes world values by
 * converting them into the parent's space first. No world value is cached here, so a read costs
 * one step per ancestor. The turning and moving helpers all end in SetPosition, SetRotation or
 * SetLocalRotation, which bump changeCount. SetParent changes parent_ and the children_ lists of
 * both parents together, and the other walks rely on those links agreeing and having no cycle.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/engine_assert.h"
#include "platform/core/game_object.h"

namespace platform {

// parent_ and children_ are not copied and start null and empty; otherwise two transforms would
// claim the same children.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Under an unrotated parent at (1,0,0) with scale 2, a local position of (3,0,0) gives 1 + 2 * 3,
// so (7,0,0); SetPosition runs the same sum backwards.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  ++changeCount;
}

Quaternion Transform::rotation() const {
  return parent_ ? Quat::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = Quat::Normalize(q);
  // World rotation is parent * local, so the local one is the parent's inverse times the wanted
  // world rotation, in that order.
  localRotation_ = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * n) : n;
  ++changeCount;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetForward(const Vector3& f) {
  if (Vec3::Normalize(f) == Vec3::zero) return;
  SetRotation(Quat::LookRotation(f, Vec3::up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Erasing keeps the order of the remaining siblings and moves later ones down one index. The
// child's own parent_ is untouched, so the caller must update it.
void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Setting the same parent again changes nothing, not even the sibling order.
  if (newParent == parent_) return;
  // A dying subtree is deleted as collected; moving objects in or out of it would leave dangling links.
  if (gameObject().destroyed_ || (newParent && newParent->gameObject().destroyed_)) {
    Debug::LogError("SetParent: an object that is being destroyed cannot change its parent");
    return;
  }
  // IsChildOf also accepts the transform itself. A cycle would make every walk towards the root
  // endless.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Debug::LogError("SetParent: a transform cannot become a child of itself or of its own children");
    return;
  }
  if (newParent && newParent->gameObject().isTemplate() != gameObject().isTemplate()) {
    Debug::LogError("SetParent: a scene object and a template cannot share a hierarchy");
    return;
  }
  // World values must be read before the links change, because they are derived through the old
  // parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  ++changeCount;
  // The newcomer becomes the last sibling.
  if (parent_) parent_->children_.push_back(this);
  VANDREL_ASSERT(!parent_ || !parent_->IsChildOf(*this), "the object tree has a cycle");
  if (worldPositionStays) {
    // parent_ is already the new one here, so these setters convert the saved pose into the new
    // parent's space.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
    // A world scale of 6 under a parent scale of 2 is stored as 3. An axis where the parent's
    // scale is 0 stores 0 instead of dividing by it.
    localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  // Reported last, with the state from before the move, once links and pose are final.
  Engine::Get().OnActivationChanged(gameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// For "a/b" the head is "a" and the search goes on with "b" inside that child. If several children
// are named "a", the next one is tried when the first has no "b".
Transform* Transform::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so looping over the list itself would invalidate the
  // iteration.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Mat4::MultiplyPoint3x4(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Mat4::MultiplyPoint3x4(worldToLocalMatrix(), p);
}
// Uses rotation only, so length is kept; TransformVector also applies scale, and neither adds the
// position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Quat::Rotate(rotation(), d); }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quat::Rotate(Quat::Inverse(rotation()), d);
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Mat4::MultiplyVector(localToWorldMatrix(), v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Mat4::MultiplyVector(worldToLocalMatrix(), v);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  if (Vec3::Normalize(d) == Vec3::zero) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion r = Quat::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quat::AngleAxis(angle, axis));
  } else {
    SetRotation(Quat::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quat::AngleAxis(angle, axis);
  // Only the offset from the point is turned: from (2,0,0), half a turn about Y around the origin
  // ends at (-2,0,0).
  SetPosition(point + Quat::Rotate(q, position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& t, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetPosition(position() + TransformDirection(t));
  } else {
    SetPosition(position() + t);
  }
}

}  // namespace platform
