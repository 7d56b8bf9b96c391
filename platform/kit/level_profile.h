#pragma once
// The level-select package's profile: per level, named booleans ("star_1", ...) and a completed mark,
// kept in the stored preferences under "LevelProfile." + level + ".flag." + name and
// "LevelProfile." + level + ".completed".

#include <string>
#include <string_view>

namespace platform {

struct LevelProfile {
  static void SetBool(std::string_view level, std::string_view name, bool value);
  static bool GetBool(std::string_view level, std::string_view name);
  static void SetCompleted(std::string_view level, bool value = true);
  static bool IsCompleted(std::string_view level);

  static std::string BoolKey(std::string_view level, std::string_view name);
  static std::string CompletedKey(std::string_view level);
};

}  // namespace platform
