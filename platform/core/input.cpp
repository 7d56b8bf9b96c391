/*
 * Holds input as a pending and a current copy, plus a previous one for keys and buttons. Setters
 * write the pending copy, BeginFrame shifts the copies along, and the getters read the current and
 * previous ones. A press or release is a difference between those two, so it shows for one step; a
 * key set down and up again between two steps is never seen.
 */
#include "platform/core/input.h"

#include <array>
#include <unordered_map>

namespace platform {

namespace {
// Relies on Mouse2 staying the last enumerator: a key added after it would index past the arrays.
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Mouse2) + 1;

struct InputState {
  std::array<bool, kKeys> pendingKeys{}, keys{}, prevKeys{};
  std::unordered_map<std::string, bool> pendingButtons, buttons, prevButtons;
  std::unordered_map<std::string, float> pendingAxes, axes;
  Vector3 pendingMouse{0.0f}, mouse{0.0f};
  std::function<void()> source;
};

InputState& S() {
  static InputState* s = new InputState();
  return *s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

bool Held(const std::unordered_map<std::string, bool>& m, std::string_view name) {
  // Looked up with find, so asking for a name that was never set does not add it.
  auto it = m.find(std::string(name));
  return it != m.end() && it->second;
}

KeyCode MouseKey(int button) {
  switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}
}  // namespace

bool Input::GetKey(KeyCode key) { return S().keys[K(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().keys[K(key)] && !S().prevKeys[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return !S().keys[K(key)] && S().prevKeys[K(key)]; }
bool Input::GetMouseButton(int b) { return MouseKey(b) != KeyCode::None && GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return MouseKey(b) != KeyCode::None && GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return MouseKey(b) != KeyCode::None && GetKeyUp(MouseKey(b)); }
bool Input::GetButton(std::string_view n) { return Held(S().buttons, n); }
bool Input::GetButtonDown(std::string_view n) { return Held(S().buttons, n) && !Held(S().prevButtons, n); }
bool Input::GetButtonUp(std::string_view n) { return !Held(S().buttons, n) && Held(S().prevButtons, n); }

float Input::GetAxis(std::string_view name) {
  auto it = S().axes.find(std::string(name));
  return it == S().axes.end() ? 0.0f : it->second;
}

Vector3 Input::mousePosition() { return S().mouse; }

void Input::SetKey(KeyCode key, bool down) { S().pendingKeys[K(key)] = down; }
void Input::SetButton(std::string_view name, bool down) { S().pendingButtons[std::string(name)] = down; }
void Input::SetAxis(std::string_view name, float value) { S().pendingAxes[std::string(name)] = value; }
void Input::SetMousePosition(const Vector3& p) { S().pendingMouse = p; }
void Input::SetSource(std::function<void()> source) { S().source = std::move(source); }

void Input::Reset() {
  InputState& s = S();
  // Drops the source along with the states, so it has to be set again afterwards.
  s = InputState();
}

void Input::BeginFrame() {
  InputState& s = S();
  if (s.source) s.source();
  // Saved before the current keys are overwritten; in the other order both copies would match and
  // GetKeyDown would never be true.
  s.prevKeys = s.keys;
  // Pending is copied, not cleared, so a key set down once stays held until it is set up.
  s.keys = s.pendingKeys;
  s.prevButtons = s.buttons;
  s.buttons = s.pendingButtons;
  s.axes = s.pendingAxes;
  s.mouse = s.pendingMouse;
}

}  // namespace platform
