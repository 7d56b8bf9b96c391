#include "game/missions/mission_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

struct GroupLimits {
  int kills;
  float time;
};

// Kill target and time limit of each group; the kill target is the group index plus 3.
constexpr std::array<GroupLimits, kMissionGroups> kGroups{{{3, 200},
                                                           {4, 220},
                                                           {5, 230},
                                                           {6, 240},
                                                           {7, 250},
                                                           {8, 260},
                                                           {9, 280},
                                                           {10, 290},
                                                           {11, 310},
                                                           {12, 320},
                                                           {13, 340},
                                                           {14, 360},
                                                           {15, 370},
                                                           {16, 380},
                                                           {17, 400}}};

// The group of each mission, mission 1 first. Beyond mission 15 the groups follow no order.
constexpr std::array<signed char, kMissionCount> kGroupOfMission{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,   // 1-10
    10, 11, 12, 13, 14, 1,  2,  12, 4,  6,   // 11-20
    8,  2,  4,  3,  5,  6,  8,  10, 9,  7,   // 21-30
    8,  11, 5,  3,  7,  9,  9,  13, 7,  12,  // 31-40
    1,  4,  13, 6,  11, 9,  12, 5,  3,  2,   // 41-50
    4,  7,  8,  10, 6,  11, 13, 5,  3,  9,   // 51-60
    8,  5,  10, 12, 13, 11, 7,  4,  2,  6,   // 61-70
    10, 13, 3,  8,  11, 5,  9,  12, 7,  4,   // 71-80
    13, 10, 6,  3,  5,  9,  12, 8,  11, 10,  // 81-90
    8,  5,  7,  4,  12, 6,  3,  11, 10, 13,  // 91-100
};

// n in decimal without leading zeros, 1 to 100; 0 otherwise.
int ParseMission(std::string_view digits) {
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kMissionCount ? n : 0;
}

}  // namespace

int MissionNumber(std::string_view levelName) {
  constexpr std::string_view kPrefix = "Mission";
  if (!levelName.starts_with(kPrefix)) return 0;
  std::string_view rest = levelName.substr(kPrefix.size());
  if (rest.starts_with(' ')) rest.remove_prefix(1);
  return ParseMission(rest);
}

std::optional<MissionRow> MissionRowOf(int mission) {
  if (mission < 1 || mission > kMissionCount) return std::nullopt;
  const int group = kGroupOfMission[static_cast<size_t>(mission - 1)];
  return MissionRow{group, kGroups[static_cast<size_t>(group)].kills, kGroups[static_cast<size_t>(group)].time};
}

std::optional<MissionRow> GroupRow(int group) {
  if (group < 0 || group >= kMissionGroups) return std::nullopt;
  const GroupLimits& row = kGroups[static_cast<size_t>(group)];
  return MissionRow{group, row.kills, row.time};
}

std::optional<MissionRow> MissionRowOf(std::string_view levelName) { return MissionRowOf(MissionNumber(levelName)); }

std::string MissionClock(float time) {
  if (!std::isfinite(time)) return "0:0";
  // Clamped so that the whole seconds always fit; no mission lasts anywhere near that long.
  const long long minutes = static_cast<long long>(std::clamp(static_cast<double>(time), -1e15, 1e15)) / 60;
  // + 0.0 turns a negative zero into a plain one, so a clock just below 0 does not read "-0".
  const double seconds = std::round(std::fmod(static_cast<double>(time), 60.0)) + 0.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%.0f", minutes, seconds);
  return buf;
}

}  // namespace game
