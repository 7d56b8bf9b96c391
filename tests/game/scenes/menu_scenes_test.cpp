/*
 * Uses the menus as a player does, pressing buttons by their visible labels, and checks what
 * follows for money, owned items, adverts, music and settings. Launch stands for quitting and
 * starting again on the same store, so values seen after it must have been saved. Most steps need
 * a frame or some simulated time after a press before the texts and buttons show the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/menus/back_groundd_sound_script.h"
#include "game/menus/main_menu_manager.h"
#include "game/save/variables.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/menu_scenes.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/interstitial_ad.h"
#include "platform/kit/video_ads.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_query.h"
#include "tests/support/stored_game_fixture.h"

namespace {

using game::Variables;
using platform::UIQuery;

class MenuScenesTest : public testsupport::StoredGameTest {
 protected:
  void SetUp() override {
    StoredGameTest::SetUp();
    RegisterScenes();
  }
  static void RegisterScenes() {
    game::RegisterMenuScenes();
    platform::SceneManager::RegisterScene("LevelMenu", [] {});
  }
  // The scenes are registered again after the restart. The main menu is then loaded directly,
  // without the splash, and gets one frame to run.
  void Launch() {
    Restart();
    RegisterScenes();
    platform::SceneManager::LoadSceneNow("MainMenu");
    Frames(1);
  }
  static bool Shows(const std::string& text) {
    const auto texts = UIQuery::VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // False covers two cases: no such button is found, or it is there but cannot be pressed.
  static bool Usable(const std::string& label) {
    platform::Button* b = UIQuery::FindButton(label);
    return b && b->IsInteractable();
  }
};

TEST_F(MenuScenesTest, TheGameOpensOnTheSplashAndTheMainMenuWritesTheFirstRunDefaults) {
  platform::SceneManager::LoadSceneNow("Splash");
  // The splash is still up at 3.0 s and gone by 4.2 s, so the change falls between the two.
  Seconds(3.0f);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Splash");
  Seconds(1.2f);
  ASSERT_EQ(platform::SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_TRUE(Logged("First Time Opening")) << AllLogs();
  EXPECT_TRUE(Shows("10000"));
  EXPECT_TRUE(platform::MobileAds::initialized());
  ASSERT_NE(platform::FindObjectOfType<game::MainMenuManager>(), nullptr);

  // A press plays its click; the music runs on its own object.
  ASSERT_TRUE(UIQuery::Press("Play"));
  EXPECT_EQ(platform::AudioSource::CountPlays(game::MainMenuScene::kClickClip), 1);
  EXPECT_EQ(platform::AudioSource::CountPlays(game::MainMenuScene::kMusicClip), 1);
  EXPECT_TRUE(Shows("Gun 2"));
  EXPECT_FALSE(Usable("Gun 3"));
  EXPECT_TRUE(Usable("Gun 2"));
}

TEST_F(MenuScenesTest, AGunBoughtInTheShopIsSelectableAtTheNextVisit) {
  Launch();
  ASSERT_TRUE(UIQuery::Press("Shop"));
  Frames(1);
  EXPECT_TRUE(Shows("Price: 3500"));
  EXPECT_TRUE(Shows("Grenade = 3"));
  ASSERT_TRUE(UIQuery::Press("Buy Gun 3"));
  // The result is ignored on purpose, as the money below is what counts. A second charge would
  // leave 2500 instead of 6000.
  UIQuery::Press("Buy Gun 3");  // a second press in the same frame charges nothing
  ASSERT_TRUE(UIQuery::Press("Buy Grenade"));
  Seconds(0.2f);
  EXPECT_EQ(Variables::playerMoney, 10000 - 3500 - 500);
  EXPECT_TRUE(Shows("Grenade = 4"));
  EXPECT_EQ(UIQuery::FindButton("Buy Gun 3"), nullptr);  // owned: its buy button is gone
  EXPECT_EQ(UIQuery::FindButton("Buy Gun 2"), nullptr);  // owned from the start

  ASSERT_TRUE(UIQuery::Press("Back"));
  ASSERT_TRUE(UIQuery::Press("Play"));
  Frames(1);
  EXPECT_TRUE(Usable("Gun 3"));  // this visit's select buttons first ran only now

  // The 6000 left after both purchases and the owned gun must now come from the store.
  Launch();
  EXPECT_TRUE(Logged("NOT First Time Opening"));
  EXPECT_TRUE(Shows("6000"));
  ASSERT_TRUE(UIQuery::Press("Play"));
  Frames(1);
  EXPECT_TRUE(Usable("Gun 3"));
  EXPECT_FALSE(Usable("Gun 4"));
  ASSERT_TRUE(UIQuery::Press("Gears"));
  Frames(1);
  EXPECT_TRUE(Usable("Grenade"));  // bought grenades unlock their select button
  EXPECT_FALSE(Usable("Gear 1"));
}

TEST_F(MenuScenesTest, EachVisitShowsOneVideoAfterTwoSecondsAndTheShopsVideoPaysMoney) {
  Launch();
  // The checks fall at about 1.5, 2.5 and 5.5 s after the launch: before the advert is due, just
  // after it, and late enough for a repeated one to appear.
  Seconds(1.5f);
  EXPECT_TRUE(platform::Advertisement::shown().empty());
  Seconds(1.0f);
  EXPECT_EQ(platform::Advertisement::shown(), std::vector<std::string>{"video"});
  Seconds(3.0f);
  EXPECT_EQ(platform::Advertisement::shown().size(), 1u);

  ASSERT_TRUE(UIQuery::Press("Shop"));
  ASSERT_TRUE(UIQuery::Press("Watch Video"));
  Seconds(1.0f);
  // The video pays 500 on top of the 10000 from the first run.
  EXPECT_EQ(Variables::playerMoney, 10500);
  EXPECT_TRUE(Shows("10500"));
}

TEST_F(MenuScenesTest, OneMusicObjectPlaysOnThroughMenuVisits) {
  Launch();
  auto* first = game::BackGrounddSound_Script::Instance();
  ASSERT_NE(first, nullptr);
  // The main menu is loaded twice more. The same instance and a play count of one show that the
  // music neither restarts nor gains a second object.
  for (const char* scene : {"LevelMenu", "MainMenu", "LevelMenu", "MainMenu"}) {
    platform::SceneManager::LoadScene(scene);
    Frames(2);
  }
  EXPECT_EQ(platform::FindObjectsOfType<game::BackGrounddSound_Script>().size(), 1u);
  EXPECT_EQ(game::BackGrounddSound_Script::Instance(), first);
  EXPECT_EQ(platform::AudioSource::CountPlays(game::MainMenuScene::kMusicClip), 1);
}

TEST_F(MenuScenesTest, SettingsChosenOnThePanelHoldAfterARestart) {
  Launch();
  ASSERT_TRUE(UIQuery::Press("Settings"));
  Frames(1);
  // Taken from the manager, so it can still be clicked after Back has closed the panel. The
  // pointer belongs to this launch and has to be fetched again after the next one.
  auto* sound = platform::FindObjectOfType<game::MainMenuManager>()->toggleAudioMute.get();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(UIQuery::Press("Back"));
  ASSERT_TRUE(sound->Click());  // sound off
  EXPECT_TRUE(platform::AudioListener::pause);

  Launch();
  sound = platform::FindObjectOfType<game::MainMenuManager>()->toggleAudioMute.get();
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(platform::AudioListener::pause);
  // If the toggle's look and the stored state disagreed after the restart, the first press would
  // merely bring them into line and the sound would stay off.
  ASSERT_TRUE(sound->Click());  // sound on again with one press
  EXPECT_FALSE(platform::AudioListener::pause);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("MuteState"), 0);
}

}  // namespace
