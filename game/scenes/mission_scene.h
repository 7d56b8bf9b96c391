#pragma once
// The mission scenes "Mission1" to "Mission100", all from one builder: a walled field with cover and
// a navigation mesh, the 25 spawn locations of the player (tagged "SpawnPoint"), the fifteen enemy
// groups (each an inactive object holding as many agents as its kill target asks, plus two: the
// manager's `EnemySpawner`), the
// object pool of the enemies' bullets, the player resource, the mission manager with its screens,
// menus and buttons, and the HUD (grenades, health packs, pop-ups).
//
// The builder reads the mission table only for the group sizes; which group wakes is the mission
// manager's choice, from the level name.

namespace game {

class LevelManager;

struct MissionScene {
  static constexpr const char* kEnemyFaction = "Enemy";
  static constexpr int kExtraEnemies = 2;  // per group beyond its kill target

  // Builds the mission scene into the active scene; returns its manager.
  static LevelManager* Build();
  // Registers "Mission1" to "Mission100" with the scene manager.
  static void Register();
};

}  // namespace game
