#pragma once
// The mission table: which enemy group a mission wakes, how many kills win it and how many seconds
// the player has. The mission number exists only in the level name ("Mission7" or "Mission 7").

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct MissionRow {
  int group = 0;           // index into the level manager's enemy groups, 0 to 14
  int killTarget = 0;      // kills that win the mission: group + 3
  float timeLimit = 0.0f;  // seconds
};

inline constexpr int kMissionCount = 100;
inline constexpr int kMissionGroups = 15;
// The row of a level name outside the table: no group, a kill target drawn from [4, 10), 150 s.
inline constexpr int kFallbackKillsMin = 4;
inline constexpr int kFallbackKillsEnd = 10;  // excluded
inline constexpr float kFallbackTime = 150.0f;

// The mission number of "Mission" or "Mission " followed by 1 to 100 in decimal without leading
// zeros (exact, case-sensitive); 0 for any other name.
int MissionNumber(std::string_view levelName);
// The row of mission n; empty outside 1 to 100.
std::optional<MissionRow> MissionRowOf(int mission);
// The row of enemy group g (0 to 14); empty outside.
std::optional<MissionRow> GroupRow(int group);
// The level's row; empty for a name that is not a mission.
std::optional<MissionRow> MissionRowOf(std::string_view levelName);

// The mission clock "minutes:seconds": minutes the truncated whole seconds over 60, seconds the
// remainder of the time over 60 rounded to a whole number, so 119.7 s reads "1:60" and 65 s "1:5".
// A time that is not finite reads "0:0"; a negative remainder that rounds to zero reads "0".
std::string MissionClock(float time);

}  // namespace game
