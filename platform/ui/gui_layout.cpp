/*
 * Places widgets automatically by keeping a stack of groups, each with an origin and a cursor.
 * Next claims room in the innermost group and returns a rectangle, which the widget calls pass on
 * to GUI. Closing a group hands its measured size to its parent as one item, so Begin and End
 * calls need to pair up; Reset cuts the stack back to its root.
 */
#include "platform/ui/gui_layout.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Group {
  float x = 0.0f, y = 0.0f;
  bool horizontal = false;
  bool area = false;  // an area does not take room in its parent
  // Distance from the origin to the next item along the group's direction, trailing spacing
  // included; width and height leave that spacing out.
  float cursor = 0.0f;
  float width = 0.0f, height = 0.0f;
};

std::vector<Group>& Stack() {
  static std::vector<Group>* stack = [] {
    auto* s = new std::vector<Group>();
    s->reserve(16);
    // The root group is never popped, so back() is valid in every caller.
    s->push_back(Group{});
    return s;
  }();
  return *stack;
}

// Where the next item of the innermost group starts.
Vector2 Peek() {
  const Group& g = Stack().back();
  return g.horizontal ? Vector2{g.x + g.cursor, g.y} : Vector2{g.x, g.y + g.cursor};
}

void Push(float x, float y, bool horizontal, bool area) {
  Stack().push_back(Group{x, y, horizontal, area, 0.0f, 0.0f, 0.0f});
}

void Pop() {
  auto& s = Stack();
  if (s.size() <= 1) return;  // an unmatched End: nothing to close
  // Copied because pop_back destroys it; popping first makes Next charge the size to the parent.
  const Group g = s.back();
  s.pop_back();
  if (!g.area) GUILayout::Next({g.width, g.height});
}

Vector2 FieldSize(std::string_view text, const GUIStyle& style) {
  Vector2 size = style.CalcSize(text);
  // Keeps a field with little or no text from shrinking below the minimum.
  size.x = std::max(size.x, GUILayout::kMinFieldWidth);
  return size;
}

}  // namespace

Rect GUILayout::Next(const Vector2& size) {
  Group& g = Stack().back();
  // Read before the cursor moves, as this is where the item goes.
  const Vector2 at = Peek();
  g.cursor += (g.horizontal ? size.x : size.y) + kSpacing;
  if (g.horizontal) {
    g.width = g.cursor - kSpacing;
    g.height = std::max(g.height, size.y);
  } else {
    // Two items 20 and 30 high give a height of 50 plus one kSpacing; the width is that of the
    // widest.
    g.height = g.cursor - kSpacing;
    g.width = std::max(g.width, size.x);
  }
  return Rect{at.x, at.y, size.x, size.y};
}

void GUILayout::Reset() {
  auto& s = Stack();
  s.resize(1);
  s[0] = Group{};
}

void GUILayout::BeginArea(const Rect& r) { Push(r.x, r.y, false, true); }
void GUILayout::EndArea() { Pop(); }
void GUILayout::BeginVertical() {
  // The parent's cursor stays put until the group closes, when Next reserves this same spot at its
  // final size.
  const Vector2 at = Peek();
  Push(at.x, at.y, false, false);
}
void GUILayout::EndVertical() { Pop(); }
void GUILayout::BeginHorizontal() {
  const Vector2 at = Peek();
  Push(at.x, at.y, true, false);
}
void GUILayout::EndHorizontal() { Pop(); }
// Takes room along the group's direction and none across it; kSpacing follows it as after any
// item.
void GUILayout::Space(float pixels) { Next(Stack().back().horizontal ? Vector2{pixels, 0.0f} : Vector2{0.0f, pixels}); }

void GUILayout::Label(std::string_view text) { Label(text, GUI::skin().label); }
void GUILayout::Label(std::string_view text, const GUIStyle& style) {
  GUI::Label(Next(style.CalcSize(text)), text, style);
}
bool GUILayout::Button(std::string_view text) {
  const GUIStyle& style = GUI::skin().button;
  return GUI::Button(Next(style.CalcSize(text)), text, style);
}
std::string GUILayout::TextField(std::string_view text) {
  return GUI::TextField(Next(FieldSize(text, GUI::skin().textField)), text);
}
bool GUILayout::Toggle(bool value, std::string_view text) {
  return GUI::Toggle(Next(GUI::skin().toggle.CalcSize(text)), value, text);
}
void GUILayout::Box(std::string_view text) { GUI::Box(Next(GUI::skin().box.CalcSize(text)), text); }

}  // namespace platform
