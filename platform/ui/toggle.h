#pragma once
// A UI on/off switch.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
  // A player's press: flips the switch while it is interactable. Returns whether it did.
  bool Click();

 private:
  bool isOn_ = true;  // authored default of a new toggle
};

}  // namespace platform
