#pragma once
// A UI button.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // A player's press: fires onClick only while the button is interactable, enabled and active.
  // Returns whether it fired.
  bool Click();
};

}  // namespace platform
