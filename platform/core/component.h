#pragma once
// A component lives on one game object; the transform is always its object's first component.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), clone_(other.clone_) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Order of creation, used to order behaviours of equal priority.
  uint64_t creationSeq() const { return creationSeq_; }

 private:
  friend class GameObject;
  friend class Engine;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;  // owner; set when attached
  CloneFn clone_ = nullptr;           // set by AddComponent<T>, copies the concrete type
  uint64_t creationSeq_ = 0;
};

}  // namespace platform
