#pragma once
// Base of everything in a scene, and weak handles to it.
//
// Every Object owns a slot in one registry. A handle (`Ref<T>`) is the slot index plus the slot's
// generation; destroying the object bumps the generation, so old handles read as empty instead of
// dangling.

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;
class GameObject;

namespace detail {

struct Slot {
  Object* ptr = nullptr;
  uint32_t generation = 1;
};

// Slot table shared by all objects. Index 0 is never used, so a default handle is empty.
class Registry {
 public:
  static Registry& Get() {
    static Registry registry;
    return registry;
  }
  uint32_t Allocate(Object* obj);
  // Reserves a slot for an object that is constructed later (instantiation remaps handles to it).
  uint32_t Reserve();
  void Bind(uint32_t index, Object* obj);
  void Release(uint32_t index);
  Object* Resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  uint32_t GenerationOf(uint32_t index) const { return slots_[index].generation; }

 private:
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
};

// While an instantiation copies a subtree, handles to objects inside it are redirected to the copies.
struct RemapTable {
  std::unordered_map<uint32_t, uint32_t> slots;  // source slot index -> copy slot index
};
// Initialised statically: readers need no guard, and a handle's copy stays a few instructions.
extern thread_local constinit RemapTable* g_remap;

}  // namespace detail

class Object {
 public:
  Object();
  // Copying (only done by instantiation) takes the slot reserved for the copy.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t GetInstanceID() const { return index_; }
  uint32_t generation() const { return detail::Registry::Get().GenerationOf(index_); }

  // Destroys at the end of the frame (after `delay` seconds of scaled time when positive).
  static void Destroy(Object* obj, float delay = 0.0f);
  // Destroys now, calling OnDisable and OnDestroy first.
  static void DestroyImmediate(Object* obj);

 protected:
  // Takes a slot reserved earlier (instantiation); 0 allocates a fresh one.
  struct ReservedSlot {
    uint32_t index;
  };
  explicit Object(ReservedSlot slot);

 private:
  uint32_t index_ = 0;
};

// Weak handle: reads as empty (false, nullptr) once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) {  // NOLINT: implicit, like a pointer
    if (obj) {
      const Object* o = obj;
      index_ = o->GetInstanceID();
      gen_ = o->generation();
    }
  }
  Ref(T& obj) : Ref(&obj) {}
  Ref(const Ref& o) : index_(o.index_), gen_(o.gen_) { Remap(); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : index_(o.index()), gen_(o.gen()) {  // NOLINT
    Remap();
  }
  // Copying and assigning follow one rule: while an instantiation copies a subtree, a handle into
  // it is redirected to the copy, however the copy's constructor takes it over.
  Ref& operator=(const Ref& o) {
    index_ = o.index_;
    gen_ = o.gen_;
    Remap();
    return *this;
  }

  T* get() const {
    Object* o = detail::Registry::Get().Resolve(index_, gen_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && gen_ == o.gen_; }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    index_ = 0;
    gen_ = 0;
  }

  uint32_t index() const { return index_; }
  uint32_t gen() const { return gen_; }

 private:
  void Remap() {
    if (detail::g_remap && index_ != 0) RemapInto(*detail::g_remap);
  }
  [[gnu::noinline]] void RemapInto(const detail::RemapTable& table) {
    auto it = table.slots.find(index_);
    if (it == table.slots.end()) return;
    if (detail::Registry::Get().Resolve(index_, gen_) == nullptr) return;
    index_ = it->second;
    gen_ = detail::Registry::Get().GenerationOf(index_);
  }

  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

// Handle cast checked at run time: empty when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace platform
