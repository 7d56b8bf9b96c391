/*
 * Start brings the stored settings and the shared Variables into a usable state, and Update then
 * works from them each frame. FirstRun sits inside Start, after the load and before the stored
 * sound and frame rate are applied, so its defaults are in place for those steps. Panel switching
 * is separate and driven by data: a button method picks one constant row, and Apply walks that row
 * against the list of authored panels.
 */
#include "game/menus/main_menu_manager.h"

#include "game/menus/menu_widgets.h"
#include "game/menus/setting_script.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/interstitial_ad.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/quality_settings.h"

namespace game {

using platform::PlayerPrefs;

namespace {

using Row = MainMenuManager::PanelRow;
// Keep leaves a panel in whatever state it already has, so the result of a row with K in it
// depends on the button pressed before.
constexpr auto K = MainMenuManager::PanelState::Keep;
constexpr auto I = MainMenuManager::PanelState::On;
constexpr auto O = MainMenuManager::PanelState::Off;

// Columns: mainMenu, soliderDummy, WeaponMainMenu, SubmainPanal, ShopPanal, SettingPanal, MapPanal,
// WeaponsPanal, GearsPanal, WeaponsPanalButtonBackG, GearsPanalButtonBackG. Every sub-panel leaves the
// weapons tab selected, so the play panel always opens on it.
constexpr Row kPlay{K, O, I, I, O, O, O, I, O, I, O};
// The one row that turns both mainMenu and soliderDummy back on, undoing what the other rows hide.
constexpr Row kBack{I, I, O, O, O, O, O, I, O, I, O};
constexpr Row kShop{O, O, O, I, I, O, O, I, O, I, O};
constexpr Row kSetting{K, O, O, I, O, I, O, I, O, I, O};
// Keeps soliderDummy as it is: visible if the map is opened straight after Back, still hidden if
// opened after Play.
constexpr Row kMap{O, K, O, I, O, O, I, I, O, I, O};
// The two tab rows touch only the last four slots, swapping a panel and its button background as a
// pair, so the screen around the tabs stays put.
constexpr Row kWeaponsTab{K, K, K, K, K, K, K, I, O, I, O};
constexpr Row kGearsTab{K, K, K, K, K, K, K, O, I, O, I};

}  // namespace

void MainMenuManager::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("PlayButtonPressed", &MainMenuManager::PlayButtonPressed);
  table.Bind("BackButtonPressed", &MainMenuManager::BackButtonPressed);
  table.Bind("ShopButtonPressed", &MainMenuManager::ShopButtonPressed);
  table.Bind("SettingButtonPressed", &MainMenuManager::SettingButtonPressed);
  table.Bind("mapButtonPressed", &MainMenuManager::mapButtonPressed);
  table.Bind("WeaponsPanalbuttonPressed", &MainMenuManager::WeaponsPanalbuttonPressed);
  table.Bind("GearsPanalbuttonPressed", &MainMenuManager::GearsPanalbuttonPressed);
  table.Bind("LevelMenu", &MainMenuManager::LevelMenu);
  table.Bind("MoreGames", &MainMenuManager::MoreGames);
  table.Bind("Quit", &MainMenuManager::Quit);
  table.Bind("loadTestScene", &MainMenuManager::loadTestScene);
  table.Bind("loadTestScene1", &MainMenuManager::loadTestScene1);
  table.Bind("RequestRating", &MainMenuManager::RequestRating);
  table.Bind("ShareURL", &MainMenuManager::ShareURL);
}

void MainMenuManager::Start() {
  // A missing id turns off only the ads; the rest of Start still runs.
  if (appId.empty()) {
    platform::Debug::LogWarning("MainMenuManager on " + name() + ": appId is not set; interstitial ads are off");
  } else {
    platform::MobileAds::Initialize(appId);
  }
  // Must come before FirstRun and the first Update, since both save: saving first could store
  // values that were never loaded. First-run defaults then overwrite what was loaded.
  SavedVariables::Load();
  if (PlayerPrefs::GetInt(kFirstRunKey, 1) == 1) {
    FirstRun();
  } else {
    platform::Debug::Log("NOT First Time Opening");
  }
  const bool muted = Setting_script::StoredMute();
  // The toggle means sound on, so the stored mute is inverted: muted gives an unticked toggle. It
  // is set without notifying, so that restoring the state does not act like a press by the player.
  if (toggleAudioMute) toggleAudioMute->SetIsOnWithoutNotify(!muted);
  // What the settings chose survives a restart: the listener and the frame rate follow the store.
  Setting_script::ApplyStoredMute();
  Setting_script::ApplyStoredFrameRate();
}

void MainMenuManager::FirstRun() {
  SetActiveIfSet(firstTimetext, true);
  platform::Debug::Log("First Time Opening");
  PlayerPrefs::SetInt(kFirstRunKey, 0);
  // Quality and frame rate are only stored here. Start applies the frame rate after this returns,
  // and Update picks up the quality from its key.
  PlayerPrefs::SetInt(Setting_script::kQualityKey, kFirstRunQuality);
  PlayerPrefs::SetInt(Setting_script::kFrameRateKey, kFirstRunFrameRateIndex);
  Variables::totalHealthPacks = kFirstRunHealthPacks;
  Variables::totalGernades = kFirstRunGrenades;
  Variables::SensitivityValue = kFirstRunSensitivity;
  Variables::SmoothnessValue = kFirstRunSmoothness;
  Variables::playerMoney = kFirstRunMoney;
  SavedVariables::SaveVariables();
}

void MainMenuManager::Update() {
  // The fallback of 0 applies only while the key is absent; after a first run it holds 2 until
  // something else writes it.
  platform::QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(Setting_script::kQualityKey, 0));
  SetNumberText(MoneyText, "", Variables::playerMoney);
  SavedVariables::SaveVariables();
}

void MainMenuManager::Apply(const PanelRow& row) {
  // The order here must match PanelSlot and the columns of the rows, because they are joined by
  // index alone. A new panel needs an entry in all three: a forgotten one here leaves a null
  // pointer at the end of the array, which the loop would dereference for any state but Keep.
  // Pointers are held so that the references are not copied.
  const std::array<const platform::Ref<platform::GameObject>*, static_cast<size_t>(PanelSlot::Count)> panels{
      &mainMenu,
      &soliderDummy,
      &WeaponMainMenu,
      &SubmainPanal,
      &ShopPanal,
      &SettingPanal,
      &MapPanal,
      &WeaponsPanal,
      &GearsPanal,
      &WeaponsPanalButtonBackG,
      &GearsPanalButtonBackG};
  // With kGearsTab, slots 0 to 6 are skipped, 7 and 9 go off, and 8 and 10 go on.
  for (size_t i = 0; i < panels.size(); ++i)
    if (row[i] != PanelState::Keep) SetActiveIfSet(*panels[i], row[i] == PanelState::On);
}

void MainMenuManager::PlayButtonPressed() { Apply(kPlay); }
void MainMenuManager::BackButtonPressed() { Apply(kBack); }
void MainMenuManager::ShopButtonPressed() { Apply(kShop); }
void MainMenuManager::SettingButtonPressed() { Apply(kSetting); }
void MainMenuManager::mapButtonPressed() { Apply(kMap); }
void MainMenuManager::WeaponsPanalbuttonPressed() { Apply(kWeaponsTab); }
void MainMenuManager::GearsPanalbuttonPressed() { Apply(kGearsTab); }

void MainMenuManager::LevelMenu() {
  // Shown before the load starts, so the panel is up while the asynchronous load runs.
  SetActiveIfSet(loadingPanal, true);
  platform::SceneManager::LoadSceneAsync(kLevelMenuScene);
}

void MainMenuManager::MoreGames() { platform::Application::OpenURL(MoreGamesUrl); }

void MainMenuManager::Quit() { platform::Application::Quit(); }

void MainMenuManager::loadTestScene() { platform::SceneManager::LoadScene(kTestScene); }

void MainMenuManager::loadTestScene1() { platform::SceneManager::LoadScene(kTestScene1); }

}  // namespace game
