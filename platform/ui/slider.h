#pragma once
// A UI slider between two limits.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;  // values are rounded to whole numbers
  UIEvent<float> onValueChanged;

  // The value within the current limits.
  float value() const { return Clamp(value_); }
  // Clamped to the limits (and rounded with wholeNumbers); fires onValueChanged once when the value
  // changes, never when it stays the same.
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // A player's drag: applies only while interactable. Returns whether it did.
  bool Drag(float v);

 private:
  float Clamp(float v) const;
  float value_ = 0.0f;
};

}  // namespace platform
