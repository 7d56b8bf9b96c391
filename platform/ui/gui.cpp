/*
 * Records overlay drawing calls into a reused list and answers them from scripted input. A frame
 * starts with BeginGUI, which makes the queued input active; the drawing calls then record items
 * and consume presses, and Render drops whatever was not taken. Recorded items outlast Render, so
 * Drawn and CountDrawn can read them until the next BeginGUI. All of it shares the one state
 * object behind G().
 */
#include "platform/ui/gui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/ui/gui_layout.h"

namespace platform {

namespace {

struct FieldInput {
  int index = 0;
  std::string text;
};

// Recorded items are kept between frames and overwritten in place, so that a screen drawing the
// same things every frame allocates nothing once its strings have grown to size.
struct GuiState {
  std::vector<GUIDrawn> items;
  // Items in use this frame; slots from here on are leftovers kept for their string storage.
  size_t used = 0;
  std::vector<std::string> queuedPresses, activePresses;
  std::vector<FieldInput> queuedFields, activeFields;
  // Number the next text field drawn will get, matched against FieldInput::index.
  int fieldCounter = 0;
  std::set<std::string, std::less<>> warnedStyles;
  GUISkin skin;
  Event event;
};

GuiState& G();

class GuiSubsystem : public Subsystem {
 public:
  void BeginGUI() override {
    GuiState& g = G();
    g.used = 0;
    g.fieldCounter = 0;
    // After the swap the queue holds last frame's list, hence the clear. Input queued while the
    // pass runs waits for the next frame.
    g.activePresses.swap(g.queuedPresses);
    g.queuedPresses.clear();
    g.activeFields.swap(g.queuedFields);
    g.queuedFields.clear();
    g.event.type = EventType::Repaint;
    // Drops layout groups a previous pass left open, so they can't shift this frame's items.
    GUILayout::Reset();
  }
  void Render() override {
    G().activePresses.clear();
    G().activeFields.clear();
  }
  void Reset() override {
    GuiState& g = G();
    g.items.clear();
    g.used = 0;
    g.queuedPresses.clear();
    g.activePresses.clear();
    g.queuedFields.clear();
    g.activeFields.clear();
    g.fieldCounter = 0;
    g.warnedStyles.clear();
    g.skin = GUISkin{};
    GUI::color = Color::white();
    GUI::enabled = true;
    GUILayout::Reset();
  }
};

// Built on first use and never freed, so it doesn't depend on the order of static initialisation
// or destruction.
GuiState& G() {
  static GuiState* state = new GuiState();
  return *state;
}

// Registered when this file is linked in, before main: a first overlay call made from inside
// another subsystem's hook must not grow the engine's list while it is being walked.
const bool kRegistered = [] {
  Engine::Get().AddSubsystem(new GuiSubsystem());
  return true;
}();

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char may hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Characters (not bytes) of the longest line, and the number of lines.
void Measure(std::string_view text, int& longest, int& lines) {
  longest = 0;
  lines = 1;
  int current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
}

bool TakePress(std::string_view text) {
  // Returns before the search, so a disabled control leaves the press for a later enabled one with
  // the same text.
  if (!GUI::enabled) return false;
  auto& presses = G().activePresses;
  auto it = std::find(presses.begin(), presses.end(), text);
  if (it == presses.end()) return false;
  // One press serves one control: pressing two buttons with equal text takes two queued presses.
  presses.erase(it);
  return true;
}

}  // namespace

Vector2 GUIStyle::CalcSize(std::string_view text) const {
  int longest = 0;
  int lines = 1;
  Measure(text, longest, lines);
  // "Play" at size 12 in the default button style: 4 * 12 * 0.55 = 26.4 rounds up to 27, plus
  // padding 12 gives 39 wide; 14.4 rounds up to 15, plus 6 gives 21 high. Empty text still counts
  // as one line.
  const float w = std::ceil(static_cast<float>(longest) * static_cast<float>(fontSize) * 0.55f);
  const float h = std::ceil(static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f);
  return {w + static_cast<float>(padding.horizontal()), h + static_cast<float>(padding.vertical())};
}

const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
  // Built-in styles are searched first, so a custom style with the same name is never found.
  for (const GUIStyle* s : {&label, &button, &box, &textField, &toggle})
    if (EqualNoCase(s->name, name)) return s;
  for (const GUIStyle& s : customStyles)
    if (EqualNoCase(s.name, name)) return &s;
  return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
  if (const GUIStyle* s = FindStyle(name)) return *s;
  // Kept by exact spelling, so two spellings that differ in letter case each warn once.
  auto& warned = G().warnedStyles;
  if (warned.find(name) == warned.end()) {
    warned.emplace(name);
    Debug::LogWarning("GUI: unable to find style '" + std::string(name) + "' in the skin; using the label style");
  }
  return label;
}

Event& Event::current() { return G().event; }

GUISkin& GUI::skin() { return G().skin; }

void GUI::Record(std::string_view kind, const Rect& r, std::string_view text, std::string_view style,
                 std::string_view image) {
  GuiState& g = G();
  // Grows the list when every slot is taken; otherwise an old item is overwritten, and assign can
  // reuse its string storage.
  if (g.used == g.items.size()) g.items.emplace_back();
  GUIDrawn& d = g.items[g.used++];
  d.kind.assign(kind);
  d.rect = r;
  d.text.assign(text);
  d.style.assign(style);
  d.color = color;
  d.image.assign(image);
}

void GUI::Label(const Rect& r, std::string_view text) { Label(r, text, skin().label); }
void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) { Record("label", r, text, style.name); }
void GUI::Label(const Rect& r, std::string_view text, std::string_view styleName) {
  Label(r, text, skin().GetStyle(styleName));
}
void GUI::Label(const Rect& r, const GUIContent& content, const GUIStyle& style) {
  Record("label", r, content.text, style.name, content.image);
}

bool GUI::Button(const Rect& r, std::string_view text) { return Button(r, text, skin().button); }
bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
  // Recorded before the press is looked up, so a disabled button still shows up as drawn.
  Record("button", r, text, style.name);
  return TakePress(text);
}

bool GUI::Toggle(const Rect& r, bool value, std::string_view text) {
  Record("toggle", r, text, skin().toggle.name);
  // Nothing is remembered here: the caller has to store the result and pass it in next frame.
  return TakePress(text) ? !value : value;
}

std::string GUI::TextField(const Rect& r, std::string_view text) {
  GuiState& g = G();
  // Counted even while disabled, so the fields after this one keep their numbers.
  const int index = g.fieldCounter++;
  std::string out(text);
  if (enabled) {
    for (auto& f : g.activeFields)
      if (f.index == index) out = f.text;
  }
  Record("textfield", r, out, skin().textField.name);
  return out;
}

void GUI::Box(const Rect& r, std::string_view text) { Box(r, text, skin().box); }
void GUI::Box(const Rect& r, std::string_view text, const GUIStyle& style) { Record("box", r, text, style.name); }

Vector2 GUI::CalcSize(const GUIStyle& style, std::string_view text) { return style.CalcSize(text); }

const std::vector<GUIDrawn>& GUI::Drawn() {
  GuiState& g = G();
  // Cuts off leftovers from a busier frame. The list is the live one, so a caller that needs it
  // past the next frame must copy it.
  if (g.items.size() > g.used) g.items.resize(g.used);
  return g.items;
}

int GUI::CountDrawn(std::string_view kind, std::string_view text) {
  int n = 0;
  for (const GUIDrawn& d : Drawn()) n += d.kind == kind && d.text == text ? 1 : 0;
  return n;
}

void GUI::PressButton(std::string_view text) { G().queuedPresses.emplace_back(text); }

void GUI::SetTextFieldInput(int index, std::string text) { G().queuedFields.push_back({index, std::move(text)}); }

}  // namespace platform
