#pragma once
// Runs the main-menu scene: starts the interstitial-ad service, loads the saved variables and writes
// the first-run defaults once per installation; restores the stored mute state and frame rate. Every
// frame while shown it applies the stored quality level, shows the money and saves the variables.
// Its button operations switch the menu's panels and leave for the level menu.
//
// Per frame: one stored-key read, one label check (rewritten only when the money changed) and one save
// of the saved variables; nothing is cached between frames, so a change made elsewhere shows at once.

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

class MainMenuManager : public platform::Behaviour {
 public:
  static constexpr const char* kFirstRunKey = "FIRSTTIMEOPENING";  // absent or 1 on the first run, 0 afterwards
  static constexpr const char* kLevelMenuScene = "LevelMenu";
  static constexpr const char* kTestScene = "Level1";
  static constexpr const char* kTestScene1 = "Level2";

  // First-run defaults.
  static constexpr int kFirstRunMoney = 10000;
  static constexpr int kFirstRunHealthPacks = 3;
  static constexpr int kFirstRunGrenades = 3;
  static constexpr float kFirstRunSensitivity = 3.0f;
  static constexpr float kFirstRunSmoothness = 0.3f;
  static constexpr int kFirstRunQuality = 2;
  static constexpr int kFirstRunFrameRateIndex = 2;

  std::string MoreGamesUrl;                 // http or https only; other links are refused
  platform::Ref<platform::Text> MoneyText;  // shows the player's money; may be empty
  platform::Ref<platform::GameObject> soliderDummy;
  platform::Ref<platform::GameObject> mainMenu;
  platform::Ref<platform::GameObject> WeaponMainMenu;
  platform::Ref<platform::GameObject> WeaponsPanal;
  platform::Ref<platform::GameObject> GearsPanal;
  platform::Ref<platform::GameObject> WeaponsPanalButtonBackG;
  platform::Ref<platform::GameObject> GearsPanalButtonBackG;
  platform::Ref<platform::GameObject> SubmainPanal;
  platform::Ref<platform::GameObject> ShopPanal;
  platform::Ref<platform::GameObject> SettingPanal;
  platform::Ref<platform::GameObject> MapPanal;
  platform::Ref<platform::GameObject> loadingPanal;
  platform::Ref<platform::GameObject> firstTimetext;
  platform::Ref<platform::Toggle> toggleAudioMute;  // on means sound on; may be empty
  std::string appId;  // application id of the interstitial-ad service; empty: the service is not started

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void Update() override;

  // Panel switching; each sets the panels as the menu's panel table gives.
  void PlayButtonPressed();
  void BackButtonPressed();
  void ShopButtonPressed();
  void SettingButtonPressed();
  void mapButtonPressed();
  void WeaponsPanalbuttonPressed();
  void GearsPanalbuttonPressed();

  // Shows the loading panel and loads "LevelMenu" asynchronously.
  void LevelMenu();
  // Opens MoreGamesUrl (http and https links only).
  void MoreGames();
  void Quit();
  // Load "Level1" and "Level2" at the end of the frame.
  void loadTestScene();
  void loadTestScene1();
  void RequestRating() {}
  void ShareURL() {}

  // The panels a button operation switches, in the order of the menu's panel table.
  enum class PanelSlot {
    mainMenu,
    soliderDummy,
    WeaponMainMenu,
    SubmainPanal,
    ShopPanal,
    SettingPanal,
    MapPanal,
    WeaponsPanal,
    GearsPanal,
    WeaponsPanalButtonBackG,
    GearsPanalButtonBackG,
    Count
  };
  enum class PanelState { Keep, On, Off };
  using PanelRow = std::array<PanelState, static_cast<size_t>(PanelSlot::Count)>;

 private:
  void FirstRun();
  void Apply(const PanelRow& row);
};

}  // namespace game
