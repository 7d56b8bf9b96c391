/*
 * Builds a mission scene in memory around one LevelManager, steps frames by hand and checks what
 * the manager does to the clock, the menus, the money and the saved stars. Load registers and
 * loads the scene, Build fills the manager's fields, and the first Frames(1) after it runs the
 * manager's start, so a test prepares fields before that frame and overrides the clock after it.
 * Kill counts, money, the pause flag and the time scale are static state shared by all tests,
 * which is why both SetUp and TearDown reset the variables.
 */
#include "game/missions/level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/missions/mission_table.h"
#include "game/save/variables.h"
#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/kit/video_ads.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Time;

// A mission scene with a manager and every screen part it drives, registered under the level's name.
class LevelManagerTest : public testsupport::EngineTest {
 protected:
  // The base fixture comes first, then the variables are reset, and only then is the money set,
  // because the reset would overwrite it. The kill test relies on the 1000 when it compares the
  // total gain with the balance.
  void SetUp() override {
    EngineTest::SetUp();
    ResetVariables();
    Variables::playerMoney = 1000;
    platform::Advertisement::Initialize("video-test");
  }
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }

  // Registers the builder anew on each call, so one test can load the same level again with
  // another number of groups. The build runs inside LoadSceneNow, so `manager` is already the new
  // one on return, but its start has not run until a frame passes.
  LevelManager* Load(const std::string& level, int groups = kMissionGroupsInScene) {
    platform::SceneManager::RegisterScene(level, [this, groups] { Build(groups); });
    platform::SceneManager::LoadSceneNow(level);
    return manager;
  }

  // Also runs again when a button under test reloads the level, since the registered builder stays
  // in place; `manager` then moves on to the newly built one.
  void Build(int groups) {
    manager = GameObject::Create("Level Manager")->AddComponent<LevelManager>();
    LevelManager& m = *manager;
    m.EnemySpawner.clear();
    // The groups start inactive, so a group found active later was woken by the manager.
    for (int g = 0; g < groups; ++g) m.EnemySpawner.emplace_back(Hidden("Enemies " + std::to_string(g)));
    m.LoseMenu = Hidden("Lose Menu");
    m.WonMenu = Hidden("Won Menu");
    m.PauseMenu = Hidden("Pause Menu");
    m.SettingPanal = Hidden("Setting Panel");
    m.InventoryPanal = Hidden("Inventory Panel");
    m.OutOfTime = Hidden("Out Of Time");
    m.EnemyKilled_PopUp = Hidden("Kill PopUp");
    m.HeadShotPopUP = Hidden("Head Shot PopUp");
    // FadeInImage is the object and fadeInImage the image component on that same object: hiding
    // the first takes the second off the screen, while the fade-out image has an object of its
    // own.
    GameObject* fade = GameObject::Create("Fade In");
    m.FadeInImage = fade;
    m.fadeInImage = fade->AddComponent<platform::Image>();
    m.fadeOutImage = GameObject::Create("Fade Out")->AddComponent<platform::Image>();
    // Walks the addresses of the text handles so that each gets its own label; a text handle added
    // to the manager needs an entry here, or it stays unset in these scenes.
    for (Ref<platform::Text>* t :
         {&m.EnimiesText, &m.TimeText, &m.EnimiesKilledLoseMenuText, &m.TimeLoseMenuText, &m.HeadShotLoseMenuText,
          &m.LevelNameLoseMenuText, &m.MoneyGainedTextLoseMenu, &m.EnimiesKilledWonMenuText, &m.TimeWonMenuText,
          &m.HeadShotWonMenuText, &m.LevelNameWonMenuText, &m.MoneyGainedTextWonMenu, &m.EnemyKilled_PopUpText})
      *t = GameObject::Create("Label")->AddComponent<platform::Text>();
  }

  static GameObject* Hidden(std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    go->SetActive(false);
    return go;
  }

  // Returns the index of the one active group, -1 if none is active and -2 if several are. With
  // groups 3 and 5 active the value goes from -1 to 3 and then to -2, where it stays, so a second
  // woken group can't pass as a right answer.
  int WokenGroup() const {
    int woken = -1;
    for (size_t g = 0; g < manager->EnemySpawner.size(); ++g)
      if (manager->EnemySpawner[g] && manager->EnemySpawner[g]->activeSelf())
        woken = woken == -1 ? static_cast<int>(g) : -2;
    return woken;
  }

  // The mission table uses groups 0 to 14, so 15 entries cover every row.
  static constexpr int kMissionGroupsInScene = 15;
  // Set by Build alone. Loading a scene with another builder leaves the old address here, so use
  // it only while a scene made by Load is active.
  LevelManager* manager = nullptr;
};

// Covers both name forms, rows from the first to the last group, and names that match no row,
// which get 150 seconds, a random kill target and no group.
TEST_F(LevelManagerTest, StartWakesTheRowsGroupOrTheFallback) {
  const struct {
    const char* level;
    int group;  // -1: none wakes
    int kills;  // 0: the fallback's 4 to 9
    float time;
  } cases[] = {
      {"Mission1", 0, 3, 200},   {"Mission 15", 14, 17, 400}, {"Mission100", 13, 16, 380},
      {"Mission 26", 6, 9, 280}, {"Mission0", -1, 0, 150},    {"Mission101", -1, 0, 150},
      {"mission1", -1, 0, 150},  {"Mission01", -1, 0, 150},   {"LevelMenu", -1, 0, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Leftovers of an earlier mission, set before the load. The start must clear the kills, the
    // head shots and the pause flag but leave the last reward at 55.
    LevelManager::moneyGainedText = 55;
    LevelManager::EnimesToKill = 4;
    LevelManager::HeadShots = 2;
    LevelManager::paused = true;
    Load(c.level);
    Frames(1);
    EXPECT_EQ(WokenGroup(), c.group);
    if (c.kills > 0) {
      EXPECT_EQ(manager->randomEnimes, c.kills);
    } else {
      EXPECT_GE(manager->randomEnimes, 4);
      EXPECT_LE(manager->randomEnimes, 9);
    }
    // The first frame already counts down, so one frame of 0.02 s is gone: 200 becomes 199.98.
    EXPECT_NEAR(manager->time, c.time - 0.02f, 1e-3f);
    EXPECT_EQ(LevelManager::moneyGainedText, 55);
    EXPECT_EQ(LevelManager::EnimesToKill, 0);
    EXPECT_EQ(LevelManager::HeadShots, 0);
    EXPECT_FALSE(LevelManager::paused);
    EXPECT_EQ(LevelManager::LoseMenu1, manager->LoseMenu);
    EXPECT_EQ(manager->fadeInImage->GetAlpha(), 0.0f);
    EXPECT_TRUE(manager->fadeOutImage->isFading());
  }
}

// With 200 even draws from six values, the chance of missing a given one is far below one in a
// billion, so a gap in `seen` points to a wrong range.
TEST_F(LevelManagerTest, FallbackKillTargetCoversFourToNine) {
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 200; ++i) {
    Load("Training");
    Frames(1);
    // Asserts rather than expectations, because the value indexes a vector of ten entries just
    // below and must stop the test when it is out of range.
    ASSERT_GE(manager->randomEnimes, 4);
    ASSERT_LE(manager->randomEnimes, 9);
    ++seen[static_cast<size_t>(manager->randomEnimes)];
  }
  for (int k = 4; k <= 9; ++k) EXPECT_GT(seen[static_cast<size_t>(k)], 0) << k;
}

TEST_F(LevelManagerTest, MissingGroupWarnsAndStillSetsTheRow) {
  const struct {
    const char* name;
    int groups;
    bool emptyEntry;  // entry 14 present but empty
  } cases[] = {{"short list", 14, false}, {"empty entry", 15, true}, {"no groups", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases expect the same warning, so a line left from the previous case would satisfy the
    // check.
    platform::Debug::ClearLines();
    Load("Mission 15", c.groups);
    // Must happen between the load and the first frame, since the start looks the group up in that
    // frame.
    if (c.emptyEntry) manager->EnemySpawner[14].reset();
    Frames(1);
    EXPECT_TRUE(Logged("Mission 15 needs enemy group 14")) << AllLogs();
    EXPECT_EQ(WokenGroup(), -1);
    EXPECT_EQ(manager->randomEnimes, 17);
    EXPECT_NEAR(manager->time, 400 - 0.02f, 1e-3f);
  }
}

// The handles are static and outlive the scene, so they have to be emptied when the manager is
// destroyed. The first two asserts show that they were set, without which the later checks would
// prove nothing.
TEST_F(LevelManagerTest, SharedSceneHandlesAreClearedWhenTheManagerGoes) {
  Load("Mission1");
  Frames(1);
  ASSERT_TRUE(LevelManager::LoseMenu1);
  ASSERT_TRUE(LevelManager::EnemyKilled_PopUp1);
  platform::SceneManager::RegisterScene("Empty", [] {});
  platform::SceneManager::LoadSceneNow("Empty");
  EXPECT_EQ(LevelManager::LoseMenu1.index(), 0u);
  EXPECT_EQ(LevelManager::EnemyKilled_PopUp1.index(), 0u);
  EXPECT_EQ(LevelManager::HeadShotPopUP1.index(), 0u);
  LevelManager::EnemyKilled();  // a kill reported after the mission left shows nothing and is safe
  LevelManager::HeadShotKilled();
}

// Each number fed in is different, so a value written to the wrong label shows. The clock reads
// 1:60 because 119.7 s is one minute plus 59.7 s, and the seconds are rounded without a carry.
TEST_F(LevelManagerTest, WritesClockCounterAndMenuStatistics) {
  Load("Mission 7");
  Frames(1);
  manager->time = 119.7f;
  LevelManager::EnimesToKill = 2;
  LevelManager::HeadShots = 1;
  LevelManager::moneyGainedText = 48;
  Variables::playerMoneyGained = 96;
  Frames(1);
  EXPECT_EQ(manager->TimeText->text, "1:60");
  EXPECT_EQ(manager->TimeWonMenuText->text, "1:60");
  EXPECT_EQ(manager->TimeLoseMenuText->text, "1:60");
  EXPECT_EQ(manager->EnimiesText->text, "2 / 9");
  EXPECT_EQ(manager->EnimiesKilledWonMenuText->text, "2");
  EXPECT_EQ(manager->HeadShotLoseMenuText->text, "1");
  // The pop-up shows the reward of the last kill, 48, and the menus show the sum gained in the
  // mission, 96.
  EXPECT_EQ(manager->EnemyKilled_PopUpText->text, "Kill +48");
  EXPECT_EQ(manager->MoneyGainedTextWonMenu->text, "96");
  EXPECT_EQ(manager->LevelNameLoseMenuText->text, "Mission 7");
  EXPECT_NEAR(manager->time, 119.68f, 1e-3f);
}

// Rewards are drawn from 41 whole numbers, so 400 kills give about ten draws for each and both
// ends are expected to turn up. No frame passes in the loop, so the mission can't end during it.
TEST_F(LevelManagerTest, KillsPayThirtyToSeventyAndCountPastTheTarget) {
  Load("Mission1");
  Frames(1);
  int low = 100, high = 0;
  for (int i = 0; i < 400; ++i) {
    const int before = Variables::playerMoney;
    LevelManager::EnemyKilled();
    const int reward = Variables::playerMoney - before;
    EXPECT_EQ(reward, LevelManager::moneyGainedText);
    low = std::min(low, reward);
    high = std::max(high, reward);
  }
  EXPECT_EQ(low, 30);
  EXPECT_EQ(high, 70);
  EXPECT_EQ(Variables::playerMoneyGained, Variables::playerMoney - 1000);
  EXPECT_TRUE(manager->EnemyKilled_PopUp->activeSelf());
  Frames(1);
  EXPECT_EQ(manager->EnimiesText->text, "400 / 3");
}

// The frame after the third kill ends the mission, but the menu, the pause and the video come
// about a second later: not yet at 0.9 s, there at 1.1 s.
TEST_F(LevelManagerTest, KillTargetInTimeWinsOnceAndPauses) {
  Load("Mission1");
  Frames(1);
  for (int i = 0; i < 3; ++i) LevelManager::EnemyKilled();
  Frames(1);
  EXPECT_TRUE(LevelManager::MissionEnded());
  EXPECT_TRUE(manager->fadeInImage->isFading());
  LevelManager::EnemyKilled();  // kills after the end still count
  Seconds(0.9f);
  EXPECT_FALSE(manager->WonMenu->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(0.2f);
  EXPECT_TRUE(manager->WonMenu->activeSelf());
  EXPECT_FALSE(manager->FadeInImage->activeSelf());
  EXPECT_FALSE(manager->LoseMenu->activeSelf());
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(Time::timeScale, 0.0f);
  // Three kills for the target and one during the wait; the counter is not capped.
  EXPECT_EQ(manager->EnimiesText->text, "4 / 3");
  EXPECT_EQ(platform::Advertisement::shown(), std::vector<std::string>{"video"});
  Frames(100);  // later frames start no second end
  // A death reported after the win must neither open the lose menu nor show a second video.
  platform::ShooterHooks::playerDeathFaded();
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_FALSE(manager->LoseMenu->activeSelf());
  EXPECT_EQ(platform::Advertisement::shown().size(), 1u);
}

// The win is decided in the first frame, with about 0.48 s left. The clock runs on through the
// wait of a second and passes zero, which must not count as running out of time.
TEST_F(LevelManagerTest, WinWithHalfASecondLeftNeverAlsoLoses) {
  Load("Mission1");
  Frames(1);
  manager->time = 0.5f;
  for (int i = 0; i < 3; ++i) LevelManager::EnemyKilled();
  Seconds(1.2f);  // the clock went below 0 while the won menu was coming
  EXPECT_LT(manager->time, 0.0f);
  EXPECT_TRUE(manager->WonMenu->activeSelf());
  EXPECT_FALSE(manager->LoseMenu->activeSelf());
  EXPECT_FALSE(manager->OutOfTime->activeSelf());
  EXPECT_TRUE(LevelManager::paused);
}

// The frame takes 0.02 s from the 0.01 s left before it judges the result, so the clock stands at
// -0.01 and the loss goes before the reached kill target. Exactly 0 still wins, as the star test
// shows.
TEST_F(LevelManagerTest, ClockPassingZeroInTheFrameOfTheLastKillLoses) {
  Load("Mission1");
  Frames(1);
  manager->time = 0.01f;
  for (int i = 0; i < 3; ++i) LevelManager::EnemyKilled();
  Frames(1);
  Seconds(1.1f);
  EXPECT_TRUE(manager->LoseMenu->activeSelf());
  EXPECT_TRUE(manager->OutOfTime->activeSelf());
  EXPECT_FALSE(manager->WonMenu->activeSelf());
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(Time::timeScale, 0.0f);
}

// Unlike running out of time, the death hook opens the lose menu within the call, without a wait
// and without the out-of-time sign.
TEST_F(LevelManagerTest, PlayerDeathFadeEndsTheMissionSoNoWinFollows) {
  Load("Mission1");
  Frames(1);
  ASSERT_TRUE(platform::ShooterHooks::playerDeathFaded);
  platform::ShooterHooks::playerDeathFaded();
  EXPECT_TRUE(manager->LoseMenu->activeSelf());
  EXPECT_FALSE(manager->OutOfTime->activeSelf());
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(platform::Advertisement::shown().size(), 1u);
  for (int i = 0; i < 3; ++i) LevelManager::EnemyKilled();  // a grenade still in flight
  // Time has to run again here, otherwise a wait for the won menu would never finish and a wrongly
  // started win would stay unseen.
  Time::timeScale = 1.0f;
  Seconds(1.2f);
  platform::ShooterHooks::playerDeathFaded();  // a second fade changes nothing either
  EXPECT_FALSE(manager->WonMenu->activeSelf());
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(platform::Advertisement::shown().size(), 1u);
  EXPECT_FALSE(platform::LevelProfile::IsCompleted("Mission1"));
}

// The limits are inclusive: 80 s left still gives three stars and 40 s two, while a hundredth less
// loses one. Any win gives at least one star, even at 0 s.
TEST_F(LevelManagerTest, StarsByTheTimeLeftAfterTheFramesCountDown) {
  const struct {
    float left;  // after the frame's count-down
    int stars;
  } cases[] = {{200, 3}, {80, 3}, {79.99f, 2}, {40, 2}, {39.99f, 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    // Stars are kept across replays, so those of the previous case would otherwise still be set.
    platform::PlayerPrefs::DeleteAll();
    Load("Mission1");
    Frames(1);
    manager->time = c.left;
    for (int i = 0; i < 3; ++i) LevelManager::EnemyKilled();
    Frames(1, 0.0f);  // a frame that takes no time, so the test sees exactly `left`
    // Checks the stars that must be missing as well: at 79.99 s the first two are set and the
    // third is not.
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(platform::LevelProfile::GetBool("Mission1", "star_" + std::to_string(s)), s <= c.stars) << s;
    EXPECT_TRUE(platform::LevelProfile::IsCompleted("Mission1"));
  }
}

// The first win comes with nearly the full 310 s left and earns three stars; the second, with
// about 10 s left, is worth one. Nothing is deleted in between, so star_3 must survive the second
// save.
TEST_F(LevelManagerTest, AReplayWithFewerStarsKeepsTheEarlierOnes) {
  Load("Mission 9");
  Frames(1);
  for (int i = 0; i < 11; ++i) LevelManager::EnemyKilled();
  Frames(1);
  Load("Mission 9");
  Frames(1);
  manager->time = 10.0f;
  for (int i = 0; i < 11; ++i) LevelManager::EnemyKilled();
  Frames(1);
  EXPECT_TRUE(platform::LevelProfile::GetBool("Mission 9", "star_3"));
}

// Every ordered comparison with a NaN is false, so such a clock counts neither as run out nor as
// time left, and the mission simply goes on.
TEST_F(LevelManagerTest, NotANumberClockEndsNothing) {
  Load("Mission1");
  Frames(1);
  manager->time = std::numeric_limits<float>::quiet_NaN();
  Seconds(2.0f);
  EXPECT_FALSE(LevelManager::MissionEnded());
  EXPECT_EQ(manager->TimeText->text, "0:0");
}

TEST_F(LevelManagerTest, PausingButtonsStopTheClockAndTheirWaitsRunUnpaused) {
  const struct {
    const char* name;
    std::function<void(LevelManager&)> open;
    std::function<void(LevelManager&)> close;
    std::function<GameObject*(LevelManager&)> panel;
  } cases[] = {
      {"pause", [](LevelManager& m) { m.PauseButtonClicked(); }, [](LevelManager& m) { m.ResumeButtonPressed(); },
       [](LevelManager& m) { return m.PauseMenu.get(); }},
      {"inventory", [](LevelManager& m) { m.InventoryButtonPressed(); },
       [](LevelManager& m) { m.CanalButtonPressed(); }, [](LevelManager& m) { return m.InventoryPanal.get(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("Mission1");
    Frames(1);
    // Opening stops time at once and closing starts it at once, but the closed panel stays for
    // about 0.1 s: still there after 0.06 s, gone after 0.12 s. That wait needs running time, so
    // the order matters.
    c.open(*manager);
    EXPECT_TRUE(c.panel(*manager)->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    const float before = manager->time;
    Frames(10);
    // Exact equality is right here: at time scale 0 each frame subtracts exactly nothing.
    EXPECT_EQ(manager->time, before);  // the clock stands
    EXPECT_EQ(manager->TimeText->text, MissionClock(before));
    c.close(*manager);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Seconds(0.06f);
    EXPECT_TRUE(c.panel(*manager)->activeSelf());
    Seconds(0.06f);
    EXPECT_FALSE(c.panel(*manager)->activeSelf());
  }
}

// The wait before the panels swap runs in scaled time and would never end while paused. So the
// button sets the scale to 1, and the end of the wait sets it back to 0, in both directions.
TEST_F(LevelManagerTest, SettingsButtonsRunTheirWaitAtFullSpeedThenPauseAgain) {
  Load("Mission1");
  Frames(1);
  manager->PauseButtonClicked();
  manager->SettingButtonPressed();
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(0.12f);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(manager->SettingPanal->activeSelf());
  EXPECT_FALSE(manager->PauseMenu->activeSelf());
  manager->SettingBackButtonPressed();
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(0.12f);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_FALSE(manager->SettingPanal->activeSelf());
  EXPECT_TRUE(manager->PauseMenu->activeSelf());
}

TEST_F(LevelManagerTest, LeavingButtonsKeepMoneyForgetTheGainAndUnpause) {
  const struct {
    const char* name;
    std::function<void(LevelManager&)> press;
    const char* next;  // the scene loaded
  } cases[] = {
      {"menu", [](LevelManager& m) { m.menuButtonPressed(); }, "LevelMenu"},
      {"retry", [](LevelManager& m) { m.RetryButtonPressed(); }, "Mission7"},
      {"restart", [](LevelManager& m) { m.RestartButtonPressed(); }, "Mission7"},
      {"main menu", [](LevelManager& m) { m.MainMenuButtonPressed(); }, "MainMenu"},
      {"continue", [](LevelManager& m) { m.ContinueButtonPressed(); }, "Mission8"},
  };
  // Mission7 itself is missing from this list because Load registers it with the full builder,
  // which retry and restart then run again.
  for (const char* other : {"LevelMenu", "MainMenu", "Mission8"}) platform::SceneManager::RegisterScene(other, [] {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load("Mission7");
    Frames(1);
    LevelManager::EnemyKilled();
    const int money = Variables::playerMoney;
    ASSERT_GT(Variables::playerMoneyGained, 0);
    Time::timeScale = 0.0f;  // pressed on an end menu
    c.press(*manager);
    // Time scale and gain are checked before any frame passes, so the press itself must set them;
    // the scene change may follow within 0.3 s.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Variables::playerMoneyGained, 0);
    EXPECT_EQ(Variables::playerMoney, money);
    Seconds(0.3f);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, c.next);
  }
}

// Mission 101 would be next, but the table ends at 100.
TEST_F(LevelManagerTest, ContinueAfterTheLastMissionGoesToTheLevelMenu) {
  platform::SceneManager::RegisterScene("LevelMenu", [] {});
  Load("Mission100");
  Frames(1);
  manager->ContinueButtonPressed();
  Frames(3);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "LevelMenu");
}

}  // namespace
}  // namespace game
