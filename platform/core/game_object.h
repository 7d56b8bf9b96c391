#pragma once
// A scene object: name, tag, layer, activation, a transform and its other components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/hide_flags.h"
#include "platform/core/message.h"
#include "platform/core/transform.h"

namespace platform {

class GameObject : public Object {
 public:
  // Creates an active object at the origin in the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // Creates a template ("prefab"): an object tree kept outside every scene, with no life cycle.
  static GameObject* CreateTemplate(std::string name);

  // Copies a whole subtree; the copy is named name + "(Clone)". Handles inside the copied subtree
  // point at the copies, handles outside it stay.
  static GameObject* Instantiate(const GameObject& original);
  static GameObject* Instantiate(const GameObject& original, Transform* parent);
  static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

  // Active object with this exact name, or nullptr.
  static GameObject* Find(std::string_view name);
  // Active objects with this tag; an unknown tag gives an empty list.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0 to 31
  HideFlags hideFlags = HideFlags::None;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isTemplate() const { return isTemplate_; }
  bool isDestroying() const { return destroying_; }
  int sceneHandle() const { return scene_; }

  Transform& transform() const { return *transform_; }

  // The new component, or nullptr when refused (an object has exactly one transform).
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    raw->clone_ = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->SetPasses(Behaviour::PassesOf<T>());
    return Attach(std::move(c)) ? raw : nullptr;
  }

  // Cached per object and type after the first look (a handful of entries, none for types never
  // asked for), so repeated lookups of a module on many objects cost a short scan of pointers.
  template <class T>
  T* GetComponent() const {
    const void* key = TypeKey<T>();
    for (const CachedLookup& e : lookups_)
      if (e.type == key) return static_cast<T*>(e.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({key, found});
    return found;
  }
  // Every component of type T, in component order, as Component pointers: cached like GetComponent,
  // and valid until the components change or another type is first asked for.
  template <class T>
  const std::vector<Component*>& CachedComponents() const {
    const void* key = TypeKey<T>();
    CachedList* list = nullptr;
    for (CachedList& e : lists_)
      if (e.type == key) list = &e;
    if (list && list->valid) return list->found;
    if (!list) {
      list = &lists_.emplace_back();
      list->type = key;
    }
    // Filled again in place when the components have changed: its room is kept.
    list->found.clear();
    for (auto& c : components_)
      if (dynamic_cast<T*>(c.get())) list->found.push_back(c.get());
    list->valid = true;
    return list->found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then children depth first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self, then ancestors; disabled components count.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours with a trigger or collision callback, in component order, enabled or not.
  // Cached like the lookups above; the list is valid until the components change.
  const std::vector<Behaviour*>& contactReceivers() const;
  // Whether one of them has OnTriggerStay; cached with the list.
  bool hearsTriggerStay() const {
    contactReceivers();
    return hearsStay_;
  }
  // Counts changes to any object's component list: while it stands, no object's receivers changed.
  static uint64_t componentChanges() { return componentChanges_; }

  // Calls every behaviour of this (active) object that binds `method`, in component order, enabled
  // or not. With RequireReceiver and no receiver, logs "SendMessage <method> has no receiver!".
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view method, SendMessageOptions options) { SendMessage(method, {}, options); }
  // The same for this object and all its active children.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

 private:
  friend class Engine;
  friend class Transform;
  GameObject(std::string n, bool isTemplate, uint32_t reservedSlot);
  // False (and the component is dropped) when it is refused: a second transform.
  bool Attach(std::unique_ptr<Component> c);
  bool DeliverMessage(std::string_view method, const MessageArg& arg);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // One address per type, the key of the lookup cache.
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  struct CachedLookup {
    const void* type;
    void* found;  // the first component of that type (as T*), or null
  };
  struct CachedList {
    const void* type = nullptr;
    bool valid = false;
    std::vector<Component*> found;
  };
  // Forgotten whenever the component list changes.
  void ForgetLookups() const {
    lookups_.clear();
    for (CachedList& e : lists_) e.valid = false;
    contactReceiversKnown_ = false;
    ++componentChanges_;
  }
  static inline uint64_t componentChanges_ = 0;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  static constexpr size_t kLookupsAtFirst = 8;
  mutable std::vector<CachedLookup> lookups_;
  mutable std::vector<CachedList> lists_;
  mutable std::vector<Behaviour*> contactReceivers_;
  mutable bool contactReceiversKnown_ = false;
  mutable bool hearsStay_ = false;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool destroying_ = false;  // a deferred Destroy is pending
  bool destroyed_ = false;   // being torn down: no longer active, found or updated
  int scene_ = 0;            // scene handle; Scene::kTemplateHandle, Scene::kPersistentHandle
};

// Component forwarding, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Instantiating a component's object returns the matching component of the copy: the one at the same
// place among the components of its type.
template <class T>
T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  size_t place = 0;
  for (auto& c : original.gameObject().components()) {
    if (c.get() == &original) break;
    if (dynamic_cast<const T*>(c.get())) ++place;
  }
  GameObject* copy = GameObject::Instantiate(original.gameObject(), position, rotation, parent);
  for (auto& c : copy->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && place-- == 0) return t;
  return nullptr;
}

}  // namespace platform
