/*
 * Builds the preference keys in one place and stores each boolean under them as the integer 1 or
 * 0.
 */
#include "platform/kit/level_profile.h"

#include "platform/prefs/player_prefs.h"

namespace platform {

// Level "Mission3" and name "star_1" give "LevelProfile.Mission3.flag.star_1". Changing the format
// orphans values that players have already saved.
std::string LevelProfile::BoolKey(std::string_view level, std::string_view name) {
  std::string key = "LevelProfile.";
  key += level;
  key += ".flag.";
  key += name;
  return key;
}

std::string LevelProfile::CompletedKey(std::string_view level) {
  std::string key = "LevelProfile.";
  key += level;
  key += ".completed";
  return key;
}

void LevelProfile::SetBool(std::string_view level, std::string_view name, bool value) {
  PlayerPrefs::SetInt(BoolKey(level, name), value ? 1 : 0);
}
bool LevelProfile::GetBool(std::string_view level, std::string_view name) {
  // A key never written reads as 0, hence false; so does a stored number other than 1.
  return PlayerPrefs::GetInt(BoolKey(level, name), 0) == 1;
}
void LevelProfile::SetCompleted(std::string_view level, bool value) {
  PlayerPrefs::SetInt(CompletedKey(level), value ? 1 : 0);
}
bool LevelProfile::IsCompleted(std::string_view level) { return PlayerPrefs::GetInt(CompletedKey(level), 0) == 1; }

}  // namespace platform
