/*
 * Checks the mission table against a second listing of the same data arranged by group, then the
 * parsing of level names and the text of the mission clock. The functions under test are plain
 * calls, so no engine fixture is needed. A change to a mission's group, target or time has to be
 * made in both listings.
 */
#include "game/missions/mission_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

// The table by group, the way a designer lists it; the code keeps it by mission.
struct GroupCase {
  // Index of the enemy group that the mission's scene wakes.
  int group;
  int kills;
  float time;
  std::vector<int> missions;
};

// Built on the first call and then shared by reference.
const std::vector<GroupCase>& Groups() {
  static const std::vector<GroupCase> groups = {
      {0, 3, 200, {1}},
      {1, 4, 220, {2, 16, 41}},
      {2, 5, 230, {3, 17, 22, 50, 69}},
      {3, 6, 240, {4, 24, 34, 49, 59, 73, 84, 97}},
      {4, 7, 250, {5, 19, 23, 42, 51, 68, 80, 94}},
      {5, 8, 260, {6, 25, 33, 48, 58, 62, 76, 85, 92}},
      {6, 9, 280, {7, 20, 26, 44, 55, 70, 83, 96}},
      {7, 10, 290, {8, 30, 35, 39, 52, 67, 79, 93}},
      {8, 11, 310, {9, 21, 27, 31, 53, 61, 74, 88, 91}},
      {9, 12, 320, {10, 29, 36, 37, 46, 60, 77, 86}},
      {10, 13, 340, {11, 28, 54, 63, 71, 82, 90, 99}},
      {11, 14, 360, {12, 32, 45, 56, 66, 75, 89, 98}},
      {12, 15, 370, {13, 18, 40, 47, 64, 78, 87, 95}},
      {13, 16, 380, {14, 38, 43, 57, 65, 72, 81, 100}},
      {14, 17, 400, {15}},
  };
  return groups;
}

TEST(MissionTable, EveryMissionStandsInExactlyOneRowUnderBothNameForms) {
  std::set<int> seen;
  for (const GroupCase& g : Groups()) {
    for (int n : g.missions) {
      // A failed insert means that the mission already stood in an earlier row of this listing.
      EXPECT_TRUE(seen.insert(n).second) << "mission " << n << " listed twice";
      for (const std::string& name : {"Mission" + std::to_string(n), "Mission " + std::to_string(n)}) {
        auto row = MissionRowOf(name);
        // Has to be an assert, since the lines below dereference the optional.
        ASSERT_TRUE(row.has_value()) << name;
        EXPECT_EQ(row->group, g.group) << name;
        EXPECT_EQ(row->killTarget, g.kills) << name;
        EXPECT_EQ(row->timeLimit, g.time) << name;
      }
    }
  }
  // A hundred different whole numbers with least 1 and greatest 100 can only be 1 to 100, so no
  // mission is left out.
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 100);
}

// A name must match exactly: no leading zeros, signs, second space, trailing space or other letter
// case. For the rest the number is 0 and the row empty.
TEST(MissionTable, NamesOutsideTheTableHaveNoRow) {
  for (const char* name :
       {"Mission0", "Mission101", "mission1", "Mission01", "Mission 01", "Mission  7", "Mission", "Mission ",
        "Mission7 ", "Mission-7", "Mission+7", "Mission1000", "MainMenu", "LevelMenu", "", "Level1", "XMission7"}) {
    // The quotes make an empty name or a trailing space visible in the failure message.
    EXPECT_EQ(MissionNumber(name), 0) << '"' << name << '"';
    EXPECT_FALSE(MissionRowOf(name).has_value()) << '"' << name << '"';
  }
}

// Minutes are split off first and only the rest is rounded: 79.6 s is 1 min and 19.6 s, so 1:20,
// but 59.5 s becomes 0:60 and not 1:00. Seconds get no leading zero, small negative times show no
// minus sign, and values that are not finite give 0:0.
TEST(MissionTable, ClockKeepsItsRoundingAfterTheRemainder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float time;
    const char* text;
  } cases[] = {
      {79.6f, "1:20"}, {119.7f, "1:60"}, {65.0f, "1:5"},  {200.0f, "3:20"}, {59.5f, "0:60"}, {0.4f, "0:0"},
      {0.0f, "0:0"},   {-0.3f, "0:0"},   {-1.6f, "0:-2"}, {nan, "0:0"},     {inf, "0:0"},    {-inf, "0:0"},
  };
  for (const auto& c : cases) EXPECT_EQ(MissionClock(c.time), c.text) << c.time;
}

}  // namespace
}  // namespace game
