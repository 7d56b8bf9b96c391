#pragma once
// What a screen of UI widgets shows and offers, for tests and the runner.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Button;
class Text;

struct UIQuery {
  // The first active button (in creation order) whose label (a text on its object or below it) or
  // object name equals `labelOrName`; nullptr when none.
  static Button* FindButton(std::string_view labelOrName);
  // Presses that button; false when there is none or it ignored the press (not interactable).
  static bool Press(std::string_view labelOrName);
  // The texts of every enabled text widget on active objects, in creation order.
  static std::vector<std::string> VisibleTexts();
  // The label of a button ("" when it has none).
  static std::string LabelOf(const Button& button);
};

}  // namespace platform
