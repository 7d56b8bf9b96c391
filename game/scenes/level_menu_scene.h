#pragma once
// The level menu scene "LevelMenu": the player's money, the map with the two worlds' buttons, the
// two world panels with the level-select icons of missions 1 to 50 and 51 to 100, and the two back
// buttons. A mission's icon opens once the mission before it is completed; the first is always open.

namespace game {

class LevelMenu;

struct LevelMenuScene {
  static constexpr const char* kName = "LevelMenu";
  static constexpr int kMissionsPerWorld = 50;

  // Builds the scene into the active scene; returns its menu.
  static LevelMenu* Build();
  // Registers "LevelMenu" with the scene manager.
  static void Register();
};

}  // namespace game
