/*
 * Answers axis and button queries from the touch controls enabled last, falling back to the
 * engine's input.
 */
#include "platform/kit/touch_controls.h"

#include "platform/core/input.h"

namespace platform {

Ref<TouchControls> TouchControls::active_;

TouchControls* TouchControls::Active() { return active_.get(); }

void TouchControls::OnEnable() { active_ = this; }
void TouchControls::OnDisable() {
  // If A and then B were enabled, disabling A must leave B active.
  if (active_ == this) active_.reset();
}

float TouchControls::GetAxis(std::string_view name) {
  if (const TouchControls* t = Active()) {
    float v = 0.0f;
    if (name == kHorizontal) v = t->moveStick.x;
    else if (name == kVertical) v = t->moveStick.y;
    else if (name == kLookX) v = t->lookDrag.x;
    else if (name == kLookY) v = t->lookDrag.y;
    // A centred stick gives 0 and falls through, so keys still work alongside touch.
    if (v != 0.0f) return v;
  }
  return Input::GetAxis(name);
}

bool TouchControls::GetButton(std::string_view name) {
  if (const TouchControls* t = Active(); t && name == kFire && t->fireHeld) return true;
  return Input::GetButton(name);
}

// Cleared after the frame's Update calls, so each of them reads the same drag.
void TouchControls::LateUpdate() { lookDrag = Vector2(0.0f); }

}  // namespace platform
