#pragma once
// Where the shooter kit hands over to the game: kills, head shots, the end of the player's death fade,
// grenade-style shots and an enemy's first run. The game installs what it needs; an empty hook is
// skipped. The kit never includes the game, so this is its one way out.

#include <functional>

namespace platform {

class GameObject;
class Weapon;

struct ShooterHooks {
  // An enemy's hit points fell to 0 or below: once per enemy, with the enemy's object.
  static std::function<void(GameObject& enemy)> enemyKilled;
  // A non-explosive hit on a head-shot location killed its enemy: once per such location.
  static std::function<void(GameObject& enemy)> headShotKill;
  // The player's death fade to black has completed.
  static std::function<void()> playerDeathFaded;
  // A weapon that does not reload fired one round (grenades): once per shot.
  static std::function<void(Weapon& weapon)> nonReloadingShot;
  // An enemy's damage component runs for the first time (before it can be killed).
  static std::function<void(GameObject& enemy)> enemyFirstRun;

  // Empties every hook (tests, scene resets).
  static void Reset();
};

}  // namespace platform
