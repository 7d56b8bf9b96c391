#pragma once
// Automatic layout for the overlay: items stacked in vertical rows, or side by side inside a
// horizontal group. The layout starts at the top-left of the screen (or of an area) every frame.

#include <string>
#include <string_view>

#include "platform/ui/gui.h"

namespace platform {

struct GUILayout {
  static constexpr float kSpacing = 4.0f;  // pixels between items
  static constexpr float kMinFieldWidth = 100.0f;

  static void BeginArea(const Rect& r);
  static void EndArea();
  static void BeginVertical();
  static void EndVertical();
  static void BeginHorizontal();
  static void EndHorizontal();
  static void Space(float pixels);

  static void Label(std::string_view text);
  static void Label(std::string_view text, const GUIStyle& style);
  static bool Button(std::string_view text);
  static std::string TextField(std::string_view text);
  static bool Toggle(bool value, std::string_view text);
  static void Box(std::string_view text);

  // The rectangle the next item of this size takes.
  static Rect Next(const Vector2& size);
  // Engine: starts a frame's layout.
  static void Reset();
};

}  // namespace platform
