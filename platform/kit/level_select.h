#pragma once
// The level-select package: loads levels by name, knows the current level, loads the next one.
//
// The order of levels is its configuration (`levelOrder`); by default "Mission1" to "Mission100".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AsyncOperation;

struct LevelSelect {
  // The configured order of levels, for the next level.
  static std::vector<std::string>& levelOrder();

  // Loads the level at the end of the frame (the engine's scene load; an unknown name logs an error).
  static void LoadLevel(std::string_view name);
  // The name of the current level (the active scene).
  static std::string CurrentLevelName();
  // Loads, asynchronously, the level after the current one in `levelOrder`. Nothing (a warning) when
  // the current level is not listed or is the last; then the result is empty.
  static std::shared_ptr<AsyncOperation> LoadNextLevelAsync();
  // The level after `name` in `levelOrder`, or "" when there is none.
  static std::string NextLevelName(std::string_view name);

  // Puts the default order back.
  static void Reset();
};

}  // namespace platform
