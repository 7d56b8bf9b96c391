#pragma once
// Immediate-mode overlay drawn during OnGUI. Headless: what is drawn each frame is recorded.
//
// Every OnGUI call of a frame runs in one pass whose event is a repaint. Buttons and text fields
// react to scripted input queued before the frame (PressButton, SetTextFieldInput), so tests and the
// runner can read what a screen shows and press what it offers.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

struct GUIStyle {
  std::string name;
  int fontSize = 12;
  Color textColor = Color::white();
  RectOffset padding;

  // Size of `text` in this style: a fixed advance per character (0.55 of the font size, counted
  // in characters, not bytes) and 1.2 font sizes per line, plus the padding.
  Vector2 CalcSize(std::string_view text) const;
};

struct GUIContent {
  std::string text;
  std::string image;  // name of an image resource, may be empty
};

struct GUIDrawn {
  std::string kind;  // "label", "button", "textfield", "box", "toggle"
  Rect rect;
  std::string text;
  std::string style;
  Color color;
  std::string image;  // the content's image, may be empty
};

// The styles known by name. Ships "label", "button", "box", "textfield" and "toggle" ("Box",
// "Label", ... match too: lookups ignore letter case, as authored style names vary).
struct GUISkin {
  GUIStyle label{"label", 12, Color::white(), {}};
  GUIStyle button{"button", 12, Color::white(), {6, 6, 3, 3}};
  GUIStyle box{"box", 12, Color::white(), {4, 4, 4, 4}};
  GUIStyle textField{"textfield", 12, Color::white(), {3, 3, 3, 3}};
  GUIStyle toggle{"toggle", 12, Color::white(), {15, 0, 3, 3}};
  std::vector<GUIStyle> customStyles;

  // The named style, or nullptr.
  const GUIStyle* FindStyle(std::string_view name) const;
  // The named style; an unknown name warns once and gives the label style.
  const GUIStyle& GetStyle(std::string_view name) const;
};

enum class EventType { Layout, Repaint, MouseDown, MouseUp, KeyDown, KeyUp, Used };

struct Event {
  EventType type = EventType::Repaint;
  static Event& current();
};

struct GUI {
  static inline Color color = Color::white();
  static inline bool enabled = true;  // when off, buttons and fields ignore input
  static GUISkin& skin();

  static void Label(const Rect& r, std::string_view text);
  static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
  static void Label(const Rect& r, std::string_view text, std::string_view styleName);
  static void Label(const Rect& r, const GUIContent& content, const GUIStyle& style);
  static bool Button(const Rect& r, std::string_view text);
  static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
  static std::string TextField(const Rect& r, std::string_view text);
  static bool Toggle(const Rect& r, bool value, std::string_view text);
  static void Box(const Rect& r, std::string_view text);
  static void Box(const Rect& r, std::string_view text, const GUIStyle& style);
  static Vector2 CalcSize(const GUIStyle& style, std::string_view text);

  // What the last frame drew, for tests and the runner.
  static const std::vector<GUIDrawn>& Drawn();
  // The drawn items of one kind whose text equals `text`.
  static int CountDrawn(std::string_view kind, std::string_view text);
  // Presses the button (or toggle) with this text at the next frame's OnGUI; the first one drawn
  // with that text takes it. A press that nothing takes is dropped after that frame.
  static void PressButton(std::string_view text);
  // The text field drawn `index`-th (from 0) in the next frame's OnGUI returns `text`.
  static void SetTextFieldInput(int index, std::string text);

  // Engine: item recording. Callers use the drawing operations above.
  static void Record(std::string_view kind, const Rect& r, std::string_view text, std::string_view style,
                     std::string_view image = {});
};

}  // namespace platform
