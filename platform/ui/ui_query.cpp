/*
 * Scans the live widgets on each call, so answers follow the current scene, and presses go through
 * the button's own Click.
 */
#include "platform/ui/ui_query.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace platform {

std::string UIQuery::LabelOf(const Button& button) {
  const Text* t = button.GetComponentInChildren<Text>();
  return t ? t->text : std::string();
}

Button* UIQuery::FindButton(std::string_view labelOrName) {
  // Name and label are both tested on one button before the next, so an earlier button's label
  // wins over a later button's name.
  for (Button* b : FindObjectsOfType<Button>())
    if (b->name() == labelOrName || LabelOf(*b) == labelOrName) return b;
  return nullptr;
}

bool UIQuery::Press(std::string_view labelOrName) {
  Button* b = FindButton(labelOrName);
  return b && b->Click();
}

std::vector<std::string> UIQuery::VisibleTexts() {
  std::vector<std::string> out;
  for (Text* t : FindObjectsOfType<Text>())
    if (t->enabled()) out.push_back(t->text);
  return out;
}

}  // namespace platform
