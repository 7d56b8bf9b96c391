/*
 * Gives each object a registry slot on construction and takes it back on destruction. Reserving
 * and binding are separate steps so that instantiation can know a copy's index, and redirect
 * handles to it, before the copy exists.
 */
#include "platform/core/object.h"

#include "platform/core/engine.h"
#include "platform/core/engine_assert.h"

namespace platform {
namespace detail {

// While this is null, handles copy unchanged and copied objects take fresh slots.
thread_local constinit RemapTable* g_remap = nullptr;

uint32_t Registry::Allocate(Object* obj) {
  uint32_t index = Reserve();
  slots_[index].ptr = obj;
  return index;
}

uint32_t Registry::Reserve() {
  if (!free_.empty()) {
    // The slot freed last is reused first, with the generation Release left in it.
    uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  slots_.push_back(Slot{});
  return static_cast<uint32_t>(slots_.size() - 1);
}

void Registry::Bind(uint32_t index, Object* obj) {
  VANDREL_ASSERT(index != 0 && index < slots_.size(), "a slot bound that was never reserved");
  VANDREL_ASSERT(slots_[index].ptr == nullptr, "a slot bound to a second object");
  slots_[index].ptr = obj;
}

void Registry::Release(uint32_t index) {
  if (index == 0 || index >= slots_.size()) return;
  VANDREL_ASSERT(slots_[index].ptr != nullptr, "a slot released twice");
  slots_[index].ptr = nullptr;
  // Makes old handles fail Resolve even after reuse: a handle to slot 7 at generation 1 no longer
  // matches once the slot is at 2.
  ++slots_[index].generation;
  free_.push_back(index);
}

}  // namespace detail

Object::Object() : index_(detail::Registry::Get().Allocate(this)) {}

Object::Object(ReservedSlot slot) {
  if (slot.index != 0) {
    index_ = slot.index;
    detail::Registry::Get().Bind(index_, this);
  } else {
    index_ = detail::Registry::Get().Allocate(this);
  }
}

Object::Object(const Object& other) {
  if (detail::g_remap) {
    // A source outside the table falls through to a fresh slot.
    auto it = detail::g_remap->slots.find(other.index_);
    if (it != detail::g_remap->slots.end()) {
      index_ = it->second;
      detail::Registry::Get().Bind(index_, this);
      return;
    }
  }
  index_ = detail::Registry::Get().Allocate(this);
}

Object::~Object() { detail::Registry::Get().Release(index_); }

void Object::Destroy(Object* obj, float delay) {
  if (obj) Engine::Get().ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj) Engine::Get().DestroyNow(obj);
}

}  // namespace platform
