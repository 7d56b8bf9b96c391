/*
 * Formats a number into a stack buffer and touches the label's string only if the text differs.
 */
#include "game/menus/menu_widgets.h"

#include <charconv>

namespace game {

void SetNumberText(const platform::Ref<platform::Text>& label, std::string_view prefix, long long value) {
  platform::Text* t = label.get();
  if (!t) return;
  // Room for any 64-bit value, at most 20 characters with its sign, so to_chars cannot run out.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const std::string_view number(digits, static_cast<size_t>(end - digits));
  const std::string_view shown(t->text);
  // The length test is needed too: with an empty prefix, a label of 1500 also ends with 500, but 4
  // characters are not 3.
  if (shown.size() == prefix.size() + number.size() && shown.starts_with(prefix) && shown.ends_with(number)) return;
  t->text.assign(prefix);
  t->text.append(number);
}

}  // namespace game
