#pragma once
// The touch-controls package: on-screen sticks and buttons that supply the input axes.
//
// The axes "Horizontal" and "Vertical" (move stick, -1 to 1), "Mouse X" and "Mouse Y" (look drag this
// frame) and the button "Fire1" are read through TouchControls::GetAxis / GetButton: the enabled touch
// controls' value where one is touched, otherwise the engine's own input (keys, the runner's
// autopilot).

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {

class TouchControls : public Behaviour {
 public:
  static constexpr std::string_view kHorizontal = "Horizontal";
  static constexpr std::string_view kVertical = "Vertical";
  static constexpr std::string_view kLookX = "Mouse X";
  static constexpr std::string_view kLookY = "Mouse Y";
  static constexpr std::string_view kFire = "Fire1";

  // Touch state, written by the screen (or a test). The look drag is spent once read in a frame.
  Vector2 moveStick;
  Vector2 lookDrag;
  bool fireHeld = false;

  // The axis from the active touch controls, or the engine's input when they leave it at 0.
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  // The touch controls enabled last and still enabled, or nullptr.
  static TouchControls* Active();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // ends the frame's look drag

 private:
  static Ref<TouchControls> active_;  // the last enabled; read by every axis query
};

}  // namespace platform
