/*
 * Holds the level-up arithmetic, the player rows and the slot parser behind the save screens.
 * GainExperience and DrawPlayerRows work straight on the static fields of Variables, so a change
 * shows at the next draw and reaches the store only when a caller saves. ParseSlot touches no
 * shared state.
 */
#include "game/save/save_demo.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "game/save/variables.h"
#include "platform/ui/gui_layout.h"

namespace game {

using platform::GUILayout;

namespace {

constexpr float kAttackSpeedPerLevel = 0.3f;
constexpr float kMoveSpeedPerLevel = 0.1f;

// Adds in long long, where the sum of two ints fits, then clamps: 2147483647 + 5 stays 2147483647,
// while a plain int addition would be undefined.
int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// The runtime's ordinary decimal form: the shortest text that reads back as the same float.
std::string FloatText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the text ends at the returned pointer.
  return std::string(buf, res.ptr);
}

}  // namespace

bool GainExperience(int experience) {
  Variables::playerExpereience = SaturatingAdd(Variables::playerExpereience, experience);
  if (Variables::playerExpereience < Variables::playerExpereinceTillNextLevel) return false;
  Variables::playerLevel = SaturatingAdd(Variables::playerLevel, 1);
  // Must come before the threshold doubles. With 90 of 100, a kill of 199 gives 289, and 289 - 100
  // leaves 189 toward the new threshold of 200.
  Variables::playerExpereience -= Variables::playerExpereinceTillNextLevel;
  Variables::attackSpeed += kAttackSpeedPerLevel;
  Variables::moveSpeed += kMoveSpeedPerLevel;
  Variables::playerExpereinceTillNextLevel =
      SaturatingAdd(Variables::playerExpereinceTillNextLevel, Variables::playerExpereinceTillNextLevel);
  return true;
}

void DrawPlayerRows() {
  GUILayout::BeginHorizontal();
  GUILayout::Label("Player Name: ");
  // The edited text is stored back in each pass, so the name changes in memory as it is typed.
  Variables::playerName = GUILayout::TextField(Variables::playerName);
  GUILayout::EndHorizontal();
  GUILayout::Label("Player Level: " + std::to_string(Variables::playerLevel));
  GUILayout::Label("Player Experience: " + std::to_string(Variables::playerExpereience) + " / " +
                   std::to_string(Variables::playerExpereinceTillNextLevel));
  GUILayout::Label("");
  GUILayout::Label("Stats");
  GUILayout::Label("-------");
  GUILayout::Label("Move Speed: " + FloatText(Variables::moveSpeed));
  GUILayout::Label("Attack Speed: " + FloatText(Variables::attackSpeed));
}

std::optional<int> ParseSlot(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so the plus is removed first: " +7 " gives 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12a" stops at the a, "" has no digits and 99999999999 is out
  // of range, so all three give nothing.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace game
