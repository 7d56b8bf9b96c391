/*
 * Plays whole missions through the autopilot on a stored game and checks the summary and log each
 * run leaves. Play seeds the random source, registers the scenes, starts the pilot and steps
 * frames until it has finished. Progress stays in the store between two plays, so what a test does
 * in between (Reinstall, Restart, or spoiling the preferences file) decides where the second play
 * begins.
 */
#include "game/scenes/autopilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/variables.h"
#include "game/scenes/level_menu_scene.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/mission_scene.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/kit/level_profile.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/stored_game_fixture.h"

namespace game {
namespace {

class AutopilotTest : public testsupport::StoredGameTest {
 protected:
  // Launches the game with the autopilot and plays until it is done (at most 10 simulated minutes),
  // as the runner does.
  Autopilot::Summary Play(int mission, uint32_t seed = 7) {
    platform::Random::InitState(seed);
    RegisterMenuScenes();
    LevelMenuScene::Register();
    MissionScene::Register();
    const platform::Ref<Autopilot> pilot = Autopilot::Start(mission);
    // 600 * 50 is 30000 frames, ten minutes at 50 frames a second. The pilot is tested each time
    // round because the reference turns false if its object is destroyed.
    for (int i = 0; i < 600 * 50 && pilot && !pilot->finished(); ++i) Frames(1);
    EXPECT_TRUE(pilot && pilot->finished()) << AllLogs();
    EXPECT_TRUE(platform::Application::quitRequested());
    return pilot ? pilot->summary() : Autopilot::Summary{};
  }
  static std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const platform::LogLine& l : platform::Debug::Lines()) lines.push_back(l.text);
    return lines;
  }
};

TEST_F(AutopilotTest, MissionOneIsWonTheSameWayEveryRun) {
  const Autopilot::Summary first = Play(1);
  EXPECT_EQ(first.mission, "Mission1");
  EXPECT_EQ(first.result, "won");
  EXPECT_GE(first.kills, 3);
  EXPECT_GE(first.stars, 1);
  EXPECT_GT(first.moneyAfter, first.moneyBefore);
  EXPECT_TRUE(platform::LevelProfile::IsCompleted("Mission1"));
  const std::vector<std::string> firstLog = Log();

  // Without this the second play would start with the first one's money and completed mission, and
  // neither the log nor the money could match.
  Reinstall();
  const Autopilot::Summary second = Play(1);
  EXPECT_EQ(Log(), firstLog) << "the same seed gives the same game";
  EXPECT_EQ(second.kills, first.kills);
  EXPECT_EQ(second.moneyAfter, first.moneyAfter);
}

TEST_F(AutopilotTest, AnotherRunOnTheSameDataGoesOnFromTheSavedProgress) {
  // Zero asks for no particular mission, so the pilot picks one from the saved progress.
  const Autopilot::Summary first = Play(0);
  ASSERT_EQ(first.result, "won");
  Restart();  // quit and launch again on the same store
  const Autopilot::Summary second = Play(0);
  EXPECT_EQ(second.mission, "Mission2") << "the first mission not yet completed";
  EXPECT_EQ(second.moneyBefore, first.moneyAfter) << "the money earned was saved";
}

TEST_F(AutopilotTest, ALockedMissionGivesWayToTheHighestOpenOne) {
  const Autopilot::Summary s = Play(40);
  EXPECT_EQ(s.mission, "Mission1");
  EXPECT_GE(platform::Debug::CountContaining("Mission40 is locked; playing Mission1"), 1);
}

TEST_F(AutopilotTest, ADamagedPreferencesFileDoesNotStopTheGame) {
  Restart();
  // Closed first, so that the next use has to open the spoiled file. The block below then ends the
  // stream, which flushes it before Play.
  platform::PlayerPrefs::Close();
  {
    std::ofstream damaged(std::filesystem::path(dataDir) / platform::PlayerPrefs::kFileName, std::ios::binary);
    damaged << "this is not a database, only some bytes that were left behind";
  }
  const Autopilot::Summary s = Play(1);
  EXPECT_EQ(s.result, "won");
  EXPECT_TRUE(platform::LevelProfile::IsCompleted("Mission1"));
}

}  // namespace
}  // namespace game
