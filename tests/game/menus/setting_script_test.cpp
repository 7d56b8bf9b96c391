/*
 * Checks that the settings panel applies each choice at once, stores it, and shows it again after
 * a restart. Controls are bound to the panel's methods by name, so a change made on a control
 * takes the same path as a player's input. The panel writes the stored keys and the main menu
 * applies them at launch, so the restart tests run a menu first and then open a new panel.
 */
#include "game/menus/setting_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/menus/main_menu_manager.h"
#include "game/save/variables.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/toggle.h"
#include "tests/support/stored_game_fixture.h"

namespace {

using game::MainMenuManager;
using game::Setting_script;
using game::Variables;
using platform::PlayerPrefs;

class SettingScriptTest : public testsupport::StoredGameTest {
 protected:
  // A settings panel with its controls bound as a scene binds them, run for one frame.
  Setting_script* OpenPanel() {
    auto* panel = Make("Settings")->AddComponent<Setting_script>();
    auto* quality = Make("Quality")->AddComponent<platform::Dropdown>();
    // The options are the engine's own level names in order, so an option's index is also the
    // quality level.
    quality->AddOptions(platform::QualitySettings::names());
    quality->onValueChanged.AddListener(*panel, "SetQuality");
    panel->QualityDropDown = quality;
    auto* frameRate = Make("Frame Rate")->AddComponent<platform::Dropdown>();
    // The order matters, as SetFrameRate receives the index and not the text: 0 gives 15 and 3
    // gives 60.
    frameRate->AddOptions({"15", "20", "30", "60"});
    frameRate->onValueChanged.AddListener(*panel, "SetFrameRate");
    panel->FrameRateDropDown = frameRate;
    auto* sensitivity = Make("Sensitivity")->AddComponent<platform::Slider>();
    // Raised so that the default sensitivity of 3 and the later drag to 5 fit on the slider.
    // Smoothness stays below 1 and keeps the slider's own range.
    sensitivity->maxValue = 10.0f;
    sensitivity->onValueChanged.AddListener(*panel, "AdjustSliderSensitivity");
    panel->SensitivitySliderValue = sensitivity;
    auto* smoothness = Make("Smoothness")->AddComponent<platform::Slider>();
    smoothness->onValueChanged.AddListener(*panel, "AdjustSliderSmoothness");
    panel->SmoothnessSliderValue = smoothness;
    // Everything is bound by now, so the panel can put the stored values into its controls in this
    // frame.
    Frames(1);
    return panel;
  }
  // Quits and launches again to the main menu (past its first run), then opens the settings panel.
  Setting_script* RelaunchToPanel() {
    Restart();
    // The menu has to run before the panel opens, because it puts the stored quality, frame rate
    // and mute state back in force. The panel returned is a new object, and callers must drop
    // their old pointer.
    Make("Main Menu")->AddComponent<MainMenuManager>();
    Frames(1);
    return OpenPanel();
  }
};

TEST_F(SettingScriptTest, EachSettingTakesEffectAtOnceAndSurvivesARestart) {
  // First run of the game: the main menu writes the defaults.
  Make("Main Menu")->AddComponent<MainMenuManager>();
  Frames(1);
  Setting_script* panel = OpenPanel();
  EXPECT_EQ(panel->QualityDropDown->value(), 2);
  EXPECT_EQ(panel->FrameRateDropDown->value(), 2);
  EXPECT_FLOAT_EQ(panel->SensitivitySliderValue->value(), 3.0f);
  EXPECT_FLOAT_EQ(panel->SmoothnessSliderValue->value(), 0.3f);

  // Each new value differs from the default checked above, so a setting that was not applied or
  // not stored cannot pass.
  EXPECT_TRUE(panel->QualityDropDown->Choose(4));
  EXPECT_TRUE(panel->FrameRateDropDown->Choose(3));
  EXPECT_TRUE(panel->SensitivitySliderValue->Drag(5.0f));
  EXPECT_TRUE(panel->SmoothnessSliderValue->Drag(0.8f));
  EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(platform::Application::targetFrameRate, 60);
  EXPECT_FLOAT_EQ(Variables::SensitivityValue, 5.0f);
  EXPECT_FLOAT_EQ(Variables::SmoothnessValue, 0.8f);
  // The look control reads the stored keys, which the sliders save at once.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityValue"), 5.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SmoothnessValue"), 0.8f);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedQuality"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("FrameRates"), 3);

  panel = RelaunchToPanel();
  EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(platform::Application::targetFrameRate, 60);
  EXPECT_EQ(panel->QualityDropDown->value(), 4);
  EXPECT_EQ(panel->FrameRateDropDown->value(), 3);
  EXPECT_FLOAT_EQ(panel->SensitivitySliderValue->value(), 5.0f);
  EXPECT_FLOAT_EQ(panel->SmoothnessSliderValue->value(), 0.8f);
  EXPECT_FLOAT_EQ(Variables::SensitivityValue, 5.0f);
}

TEST_F(SettingScriptTest, FrameRateIndexesOutsideTheTableChangeNothing) {
  Setting_script* panel = OpenPanel();
  // Indexes 0 to 3 are in the table. The number after them, a negative one and a far larger one
  // must be ignored, not moved to the nearest entry.
  const std::vector<std::pair<int, std::optional<int>>> cases = {
      {0, 15}, {1, 20}, {2, 30}, {3, 60}, {4, std::nullopt}, {-1, std::nullopt}, {100, std::nullopt}};
  for (const auto& [index, fps] : cases) {
    // Neither 45 nor 9 can come from the table, so finding them afterwards proves that the call
    // changed nothing.
    platform::Application::targetFrameRate = 45;
    PlayerPrefs::SetInt("FrameRates", 9);
    panel->SetFrameRate(index);
    EXPECT_EQ(platform::Application::targetFrameRate, fps.value_or(45)) << index;
    EXPECT_EQ(PlayerPrefs::GetInt("FrameRates"), fps ? index : 9) << index;
  }
}

TEST_F(SettingScriptTest, TheQualityIndexIsClampedToTheLevelsBeforeItIsAppliedAndStored) {
  Setting_script* panel = OpenPanel();
  const int last = static_cast<int>(platform::QualitySettings::names().size()) - 1;
  // Unlike the frame rate, a quality index out of range is moved to the nearest level: -4 becomes
  // 0, and last + 7 becomes last. The stored number is the corrected one.
  for (auto [chosen, level] : std::vector<std::pair<int, int>>{{3, 3}, {0, 0}, {-4, 0}, {last + 7, last}}) {
    panel->SetQuality(chosen);
    EXPECT_EQ(platform::QualitySettings::GetQualityLevel(), level) << chosen;
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedQuality", -99), level) << chosen;
  }
}

TEST_F(SettingScriptTest, MuteFlipsFromTheStoredStateAndSurvivesARestart) {
  Setting_script* panel = OpenPanel();
  EXPECT_FALSE(panel->isMute);
  panel->mute();
  EXPECT_TRUE(platform::AudioListener::pause);
  EXPECT_EQ(PlayerPrefs::GetInt("MuteState"), 1);

  panel = RelaunchToPanel();
  EXPECT_TRUE(platform::AudioListener::pause);  // restored by the main menu at launch
  EXPECT_TRUE(panel->isMute);
  // The new panel has to start from the stored state. If it began as not muted, this call would
  // mute again and leave a 1 in the store.
  panel->mute();  // the first flip after a restart un-mutes
  EXPECT_FALSE(platform::AudioListener::pause);
  EXPECT_EQ(PlayerPrefs::GetInt("MuteState"), 0);
  panel->mute();
  EXPECT_TRUE(platform::AudioListener::pause);
  EXPECT_EQ(PlayerPrefs::GetInt("MuteState"), 1);
}

TEST_F(SettingScriptTest, TheSoundToggleSetsTheMuteStateItShows) {
  PlayerPrefs::SetInt("FIRSTTIMEOPENING", 0);
  // Stored as muted before the menu runs, so the toggle starts off and the first press has to turn
  // the sound on.
  PlayerPrefs::SetInt("MuteState", 1);
  auto* menu = Make("Main Menu")->AddComponent<MainMenuManager>();
  auto* toggle = Make("Sound")->AddComponent<platform::Toggle>();
  menu->toggleAudioMute = toggle;
  Frames(1);
  Setting_script* panel = OpenPanel();
  // Bound after the menu has set the toggle, so only the presses below reach the panel.
  toggle->onValueChanged.AddListener(*panel, "SetSoundOn");
  ASSERT_FALSE(toggle->isOn());
  // Each press: the switch shows what is heard, whatever the panel's flag was before.
  for (bool expectOn : {true, false, true}) {
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(toggle->isOn(), expectOn);
    EXPECT_EQ(platform::AudioListener::pause, !expectOn);
    // The stored value is the opposite of what the switch shows: sound on is 0 and sound off is 1.
    EXPECT_EQ(PlayerPrefs::GetInt("MuteState"), expectOn ? 0 : 1);
    EXPECT_EQ(panel->isMute, !expectOn);
  }
}

}  // namespace
