#pragma once
// Small helpers the menu and shop screens share for their authored references, which may be unset.

#include <string>
#include <string_view>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

// Sets an authored object active or inactive; an unset reference is left alone.
inline void SetActiveIfSet(const platform::Ref<platform::GameObject>& obj, bool active) {
  if (platform::GameObject* go = obj.get()) go->SetActive(active);
}

// Shows `prefix` followed by `value` in decimal. Rewrites the label only when it changes, so a
// screen that refreshes it every frame allocates nothing in steady state.
void SetNumberText(const platform::Ref<platform::Text>& label, std::string_view prefix, long long value);

// For a reference a component cannot work without: logs one warning naming the component, its object
// and the unset field; returns whether it is set.
template <class T>
bool WarnIfUnset(const platform::Ref<T>& ref, std::string_view component, const std::string& objectName,
                 std::string_view field) {
  if (ref) return true;
  platform::Debug::LogWarning(std::string(component) + " on " + objectName + ": " + std::string(field) + " is not set");
  return false;
}

}  // namespace game
