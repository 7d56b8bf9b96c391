/*
 * Stores the new state before notifying, so listeners already read it through isOn().
 */
#include "platform/ui/toggle.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace platform
