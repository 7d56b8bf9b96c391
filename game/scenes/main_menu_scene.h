#pragma once
// The main-menu scene, "MainMenu": the main panel (play, shop, settings, map, more games, quit, the
// money and the sound toggle), the ad services, the play panel with its weapons and gears tabs and display models,
// the shop with one entry per gun and gear, the settings panel, the map, the loading screen, the
// menu music that lives on across scenes, and click sounds on every button.
//
// Buttons are labelled (a text child), so a player, a test or the runner's autopilot presses them by
// label: "Play", "Shop", "Settings", "Map", "Back", "Start", "Buy Gun 3", "Buy Grenade", "Watch Video", ...

namespace game {

class MainMenuManager;

struct MainMenuScene {
  static constexpr const char* kName = "MainMenu";
  static constexpr const char* kClickClip = "Click";
  static constexpr const char* kMusicClip = "MenuMusic";
  static constexpr const char* kMoreGamesUrl = "https://vandrel.example/games";
  // Prices of the shop entries, in money units: guns 1 to 6, then gears 1 to 3 (grenade, health pack).
  static constexpr int kGunPrices[6] = {2000, 0, 3500, 5000, 7500, 12000};
  static constexpr int kGearPrices[3] = {4000, 500, 300};

  // Builds the scene into the active scene; returns its manager.
  static MainMenuManager* Build();
};

}  // namespace game
