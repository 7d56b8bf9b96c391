#pragma once
// Immediate-mode overlay drawn during OnGUI. Headless: what is drawn each frame is recorded.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct GUIStyle {
  std::string name;
  int fontSize = 12;
  Color textColor = Color::white();
};

struct GUIContent {
  std::string text;
  std::string image;  // name of an image resource, may be empty
};

struct GUIDrawn {
  std::string kind;  // "label", "button", "textfield", "box"
  Rect rect;
  std::string text;
  std::string style;
  Color color;
};

struct GUI {
  static inline Color color = Color::white();
  static void Label(const Rect& r, std::string_view text);
  static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
  static bool Button(const Rect& r, std::string_view text);
  static std::string TextField(const Rect& r, std::string_view text);
  static void Box(const Rect& r, std::string_view text);
  static Vector2 CalcSize(const GUIStyle& style, std::string_view text);

  // What the last frame drew, for tests and the runner.
  static const std::vector<GUIDrawn>& Drawn();
  // Presses the button with this text at the next frame's OnGUI.
  static void PressButton(std::string_view text);
};

}  // namespace platform
