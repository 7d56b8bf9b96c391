/*
 * Turns level names into scene loads and finds the next level by searching an editable list. The
 * active scene's name is the position in that list, so no separate index has to be kept in step.
 */
#include "platform/kit/level_select.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"

namespace platform {

namespace {

constexpr int kDefaultMissions = 100;

std::vector<std::string> DefaultOrder() {
  std::vector<std::string> order;
  order.reserve(kDefaultMissions);
  for (int n = 1; n <= kDefaultMissions; ++n) order.push_back("Mission" + std::to_string(n));
  return order;
}

}  // namespace

// Hands out the list itself, so callers edit the order in place; Reset assigns new contents to the
// same vector.
std::vector<std::string>& LevelSelect::levelOrder() {
  static std::vector<std::string>* order = new std::vector<std::string>(DefaultOrder());
  return *order;
}

void LevelSelect::Reset() { levelOrder() = DefaultOrder(); }

void LevelSelect::LoadLevel(std::string_view name) { SceneManager::LoadScene(name); }

std::string LevelSelect::CurrentLevelName() { return SceneManager::GetActiveScene().name; }

std::string LevelSelect::NextLevelName(std::string_view name) {
  const auto& order = levelOrder();
  auto it = std::find(order.begin(), order.end(), name);
  // The end test comes first, as stepping past end() is invalid. "Mission100" in the default order
  // gives "". A name listed twice continues from its first entry.
  if (it == order.end() || it + 1 == order.end()) return "";
  return *(it + 1);
}

std::shared_ptr<AsyncOperation> LevelSelect::LoadNextLevelAsync() {
  const std::string current = CurrentLevelName();
  const std::string next = NextLevelName(current);
  if (next.empty()) {
    Debug::LogWarning("LevelSelect: no level after \"" + current + "\"");
    return nullptr;
  }
  return SceneManager::LoadSceneAsync(next);
}

}  // namespace platform
