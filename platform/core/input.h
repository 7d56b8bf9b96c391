#pragma once
// Keys, buttons and axes from a scriptable source (tests, the runner's autopilot, touch controls).

#include <functional>
#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace platform {

enum class KeyCode {
  None,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  LeftAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Mouse0,
  Mouse1,
  Mouse2,
};

struct Input {
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Named buttons ("Fire1", "Jump", ...), held / pressed / released this frame.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  static Vector3 mousePosition();

  // Scripting: the state takes effect at the next frame's input step.
  static void SetKey(KeyCode key, bool down);
  static void SetButton(std::string_view name, bool down);
  static void SetAxis(std::string_view name, float value);
  static void SetMousePosition(const Vector3& p);
  // Called at every input step before the state is read (the runner's autopilot, touch controls).
  static void SetSource(std::function<void()> source);
  static void Reset();

  // Engine: latches the scripted state for this frame.
  static void BeginFrame();
};

}  // namespace platform
