#pragma once
// Base of the UI widgets that a player can use (buttons, toggles, choosers, sliders).

#include "platform/core/behaviour.h"

namespace platform {

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  // Whether a player's press or drag reaches the widget now: interactable, enabled and active.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace platform
