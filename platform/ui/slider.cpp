/*
 * Keeps a slider's value inside its limits: setters clamp before storing, SetValue reports real
 * changes, and Drag puts the interactable check in front of it.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {

float Slider::Clamp(float v) const {
  // Reversed limits are allowed: the slider then runs from max to min.
  const float lo = Mathf::Min(minValue, maxValue);
  const float hi = Mathf::Max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  // Read through the current limits: after maxValue drops from 1 to 0.5, a stored 0.8 counts as
  // 0.5, so setting 0.5 fires nothing.
  const float before = value();
  value_ = Clamp(v);
  if (value_ == before) return;
  onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

bool Slider::Drag(float v) {
  if (!IsInteractable()) return false;
  SetValue(v);
  return true;
}

}  // namespace platform
