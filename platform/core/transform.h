#pragma once
// Position, rotation and scale in a hierarchy. Local values are stored; world values are derived.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  // The copy keeps local values; its place in the hierarchy is set by instantiation.
  Transform(const Transform& other);

  // Bumped by every change to any transform's local values or parent, so caches of world poses can
  // tell cheaply that nothing has moved since they last looked.
  static inline uint64_t changeCount = 0;

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    ++changeCount;
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quat::Normalize(q);
    ++changeCount;
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    ++changeCount;
  }
  Vector3 lossyScale() const;
  // Degrees, applied in Z, X, Y order.
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

  Vector3 forward() const { return Quat::Rotate(rotation(), Vec3::forward); }
  Vector3 right() const { return Quat::Rotate(rotation(), Vec3::right); }
  Vector3 up() const { return Quat::Rotate(rotation(), Vec3::up); }
  // Turns the object so that its forward points along `f` (zero leaves it unchanged).
  void SetForward(const Vector3& f);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; with worldPositionStays the world pose is kept, else the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by exact name, or a path "a/b"; nullptr when absent.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void DetachChildren();

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) { LookAt(target.position(), worldUp); }
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

 private:
  friend class GameObject;
  friend class Engine;
  void RemoveChild(Transform* child);

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  // The hierarchy is engine bookkeeping kept consistent by re-parenting and destruction.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace platform
