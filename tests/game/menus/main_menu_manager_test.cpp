/*
 * Checks the main menu from launch to quit: first-run defaults, restored settings, panel
 * switching, scene change and links. The menu works from stored keys and the static variables, so
 * most tests prepare those, call OpenMenu to build a complete menu and run one frame, then read
 * what changed. That frame matters, since the menu loads, applies and saves its data in it. A
 * restart in the middle of a test shows what was kept in the store and not just in memory.
 */
#include "game/menus/main_menu_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/quality_settings.h"
#include "tests/support/stored_game_fixture.h"

namespace {

using game::MainMenuManager;
using game::Variables;
using platform::GameObject;
using platform::PlayerPrefs;
using Slot = MainMenuManager::PanelSlot;

// The number of panels the menu knows. The loops index panels_ up to it, so the list in OpenMenu
// and the rows of the button table must have exactly this many entries.
constexpr size_t kSlots = static_cast<size_t>(Slot::Count);

class MainMenuManagerTest : public testsupport::StoredGameTest {
 protected:
  // A menu with every panel and control set, run for one frame.
  MainMenuManager* OpenMenu() {
    menu_ = Make("Main Menu")->AddComponent<MainMenuManager>();
    // Holds the addresses of the menu's own references, in the order of the button table's
    // columns. A new panel has to be added at the same position in both, or the expected states
    // shift to the wrong panels.
    panels_ = {&menu_->mainMenu,
               &menu_->soliderDummy,
               &menu_->WeaponMainMenu,
               &menu_->SubmainPanal,
               &menu_->ShopPanal,
               &menu_->SettingPanal,
               &menu_->MapPanal,
               &menu_->WeaponsPanal,
               &menu_->GearsPanal,
               &menu_->WeaponsPanalButtonBackG,
               &menu_->GearsPanalButtonBackG};
    for (size_t i = 0; i < kSlots; ++i) *panels_[i] = Make("Panel " + std::to_string(i));
    menu_->MoneyText = Make("Money")->AddComponent<platform::Text>();
    menu_->loadingPanal = Make("Loading");
    // The loading panel and the first-time text start switched off, so finding either of them on
    // proves that the menu did it.
    menu_->loadingPanal->SetActive(false);
    menu_->firstTimetext = Make("First Time");
    menu_->firstTimetext->SetActive(false);
    menu_->toggleAudioMute = Make("Sound")->AddComponent<platform::Toggle>();
    Frames(1);
    return menu_;
  }
  void SetAllPanels(bool active) {
    for (auto* p : panels_) (*p)->SetActive(active);
  }
  bool PanelActive(size_t i) const { return (*panels_[i])->activeSelf(); }

  MainMenuManager* menu_ = nullptr;
  std::vector<platform::Ref<GameObject>*> panels_;
};

TEST_F(MainMenuManagerTest, FirstRunWritesTheDefaultsAndSaves) {
  OpenMenu();
  // The saver finds nothing yet, then the first-run branch creates the data.
  const auto& lines = platform::Debug::Lines();
  // Keeps the position of the first match of each line, so that their order can be compared. Empty
  // means the line was not logged.
  std::optional<size_t> warned, firstRun;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!warned && lines[i].text.find("NO SAVED DATA") != std::string::npos) warned = i;
    // Compares the whole text, because "NOT First Time Opening" contains the same phrase.
    if (!firstRun && lines[i].text == "First Time Opening") firstRun = i;
  }
  ASSERT_TRUE(warned && firstRun) << AllLogs();
  EXPECT_LT(*warned, *firstRun);
  EXPECT_FALSE(Logged("NOT First Time Opening"));

  EXPECT_EQ(Variables::playerMoney, 10000);
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::totalHealthPacks, 3);
  EXPECT_FLOAT_EQ(Variables::SensitivityValue, 3.0f);
  EXPECT_FLOAT_EQ(Variables::SmoothnessValue, 0.3f);
  // A fallback of -1 keeps a missing key apart from a stored 0, which here means that the first
  // run is over.
  EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEOPENING", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedQuality", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("FrameRates", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("savedVariable"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), 10000);
  EXPECT_TRUE(menu_->firstTimetext->activeSelf());
  // The stored choices are in force at once: quality 2, frame-rate index 2 (30 per second).
  EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(platform::Application::targetFrameRate, 30);
  EXPECT_EQ(menu_->MoneyText->text, "10000");
}

TEST_F(MainMenuManagerTest, ASecondRunKeepsWhatWasSpentAndEarned) {
  OpenMenu();
  Variables::playerMoney = 4321;  // spent in the shop; the menu saves it in its next frame
  Variables::totalGernades = 7;
  // The changed amounts reach the store only in this frame. Restarting before it would lose them.
  Frames(1);
  Restart();

  OpenMenu();
  EXPECT_TRUE(Logged("NOT First Time Opening")) << AllLogs();
  // The longer line also counts as a match for the shorter phrase. Equal counts therefore mean
  // that the first-run line did not appear by itself.
  EXPECT_EQ(LogCount("First Time Opening"), LogCount("NOT First Time Opening"));
  EXPECT_EQ(Variables::playerMoney, 4321);
  EXPECT_EQ(Variables::totalGernades, 7);
  EXPECT_FALSE(menu_->firstTimetext->activeSelf());
  EXPECT_EQ(menu_->MoneyText->text, "4321");
}

TEST_F(MainMenuManagerTest, EveryFrameAppliesTheStoredQualityShowsTheMoneyAndSaves) {
  OpenMenu();
  // The stored level and the engine's level differ, 4 against 1, so the result tells which of them
  // the menu follows.
  PlayerPrefs::SetInt("SelectedQuality", 4);
  platform::QualitySettings::SetQualityLevel(1);  // the engine's level does not decide; the stored key does
  Variables::playerMoney = 777;
  Frames(1);
  EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(menu_->MoneyText->text, "777");
  EXPECT_EQ(PlayerPrefs::GetInt("playerMoney"), 777);
}

TEST_F(MainMenuManagerTest, ButtonsSwitchThePanelsAsTheTableGives) {
  using Op = std::function<void(MainMenuManager&)>;
  // A dash stands for a panel that the button must leave as it was.
  constexpr char K = '-', I = '1';  // '0': off
  // Columns: mainMenu, soliderDummy, WeaponMainMenu, SubmainPanal, ShopPanal, SettingPanal, MapPanal,
  // WeaponsPanal, GearsPanal, WeaponsPanalButtonBackG, GearsPanalButtonBackG.
  struct Case {
    const char* name;
    Op op;
    const char* states;
  };
  // In the Play row, "-0110001010" leaves mainMenu alone, hides soliderDummy, shows WeaponMainMenu
  // and SubmainPanal, and hides the shop, settings and map panels. Its last four digits, 1010,
  // select the weapons tab with its button background. Every row except the gears tab ends that
  // way.
  const std::vector<Case> cases = {
      {"Play", &MainMenuManager::PlayButtonPressed, "-0110001010"},
      {"Back", &MainMenuManager::BackButtonPressed, "11000001010"},
      {"Shop", &MainMenuManager::ShopButtonPressed, "00011001010"},
      {"Setting", &MainMenuManager::SettingButtonPressed, "-0010101010"},
      {"Map", &MainMenuManager::mapButtonPressed, "0-010011010"},
      {"Weapons tab", &MainMenuManager::WeaponsPanalbuttonPressed, "-------1010"},
      {"Gears tab", &MainMenuManager::GearsPanalbuttonPressed, "-------0101"},
  };
  OpenMenu();
  for (const Case& c : cases) {
    const std::string states = c.states;
    ASSERT_EQ(states.size(), kSlots) << c.name;
    // From all on and from all off, so that an unchanged panel shows as either.
    for (bool before : {true, false}) {
      // Sets the whole starting state before each press, so one menu serves all cases and their
      // order does not matter.
      SetAllPanels(before);
      c.op(*menu_);
      for (size_t i = 0; i < kSlots; ++i) {
        // For a dash the expected state is the starting one: Setting must leave mainMenu on when
        // it was on and off when it was off.
        const bool expected = states[i] == K ? before : states[i] == I;
        EXPECT_EQ(PanelActive(i), expected) << c.name << ", column " << i << ", from " << before;
      }
    }
  }
}

TEST_F(MainMenuManagerTest, BackAfterTheGearsTabLeavesTheWeaponsTabSelected) {
  OpenMenu();
  // Play selects the weapons tab, the next press moves to gears, and Back must undo that choice
  // even though it leaves the menu page.
  menu_->PlayButtonPressed();
  menu_->GearsPanalbuttonPressed();
  EXPECT_TRUE(menu_->GearsPanal->activeSelf());
  menu_->BackButtonPressed();
  EXPECT_TRUE(menu_->WeaponsPanal->activeSelf());
  EXPECT_TRUE(menu_->WeaponsPanalButtonBackG->activeSelf());
  EXPECT_FALSE(menu_->GearsPanal->activeSelf());
  EXPECT_FALSE(menu_->GearsPanalButtonBackG->activeSelf());
}

TEST_F(MainMenuManagerTest, TheSoundToggleAndTheListenerFollowTheStoredMuteState) {
  struct Case {
    std::optional<int> stored;
    bool soundOn;
  };
  // Only a stored 1 mutes. A missing key, 0 and any other number, here 2, leave the sound on.
  for (const Case& c : std::vector<Case>{{std::nullopt, true}, {0, true}, {1, false}, {2, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    // Each case starts anew, so a mute state stored by the case before cannot be taken for this
    // one's.
    Reinstall();
    // Marks the first run as done, so the menu takes the branch that keeps stored values.
    PlayerPrefs::SetInt("FIRSTTIMEOPENING", 0);
    if (c.stored) PlayerPrefs::SetInt("MuteState", *c.stored);
    OpenMenu();
    EXPECT_EQ(menu_->toggleAudioMute->isOn(), c.soundOn);
    EXPECT_EQ(platform::AudioListener::pause, !c.soundOn);
  }
}

TEST_F(MainMenuManagerTest, TheStoredFrameRateIsInForceAtLaunch) {
  PlayerPrefs::SetInt("FIRSTTIMEOPENING", 0);
  // Index 3 means 60 frames per second. The first-run default is index 2, or 30, so the two cannot
  // be confused.
  PlayerPrefs::SetInt("FrameRates", 3);
  OpenMenu();
  EXPECT_EQ(platform::Application::targetFrameRate, 60);
}

TEST_F(MainMenuManagerTest, LeavingForTheLevelMenuShowsTheLoadingPanelUntilTheSceneIsReplaced) {
  bool levelMenuBuilt = false;
  // The builder writes to a local variable by reference, so the scene has to be loaded before this
  // test ends.
  platform::SceneManager::RegisterScene("LevelMenu", [&] { levelMenuBuilt = true; });
  OpenMenu();
  menu_->LevelMenu();
  EXPECT_TRUE(menu_->loadingPanal->activeSelf());
  // The panel is checked before any frame runs, as the old scene and its menu are replaced during
  // these frames.
  Frames(10);
  EXPECT_TRUE(levelMenuBuilt);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "LevelMenu");
}

TEST_F(MainMenuManagerTest, MoreGamesOpensOnlyWebLinksAndQuitEndsTheApplication) {
  OpenMenu();
  // Plain and secure web addresses open. Other schemes do not, nor does a web address with a space
  // and a semicolon in it.
  const std::vector<std::pair<std::string, bool>> links = {
      {"https://example.org/more", true}, {"http://example.org/more", true},          {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},     {"https://example.org/x; rm -rf /", false},
  };
  for (const auto& [url, opened] : links) {
    platform::Application::Reset();
    menu_->MoreGamesUrl = url;
    menu_->MoreGames();
    EXPECT_EQ(platform::Application::openedURLs().size(), opened ? 1u : 0u) << url;
  }
  // Neither of these two may end the application. Checking that before Quit shows that the request
  // comes from Quit itself.
  menu_->RequestRating();
  menu_->ShareURL();
  EXPECT_FALSE(platform::Application::quitRequested());
  menu_->Quit();
  EXPECT_TRUE(platform::Application::quitRequested());
}

}  // namespace
