#pragma once
// Plays the game as a player would, for the headless runner: waits out the splash, presses Play and
// Start in the main menu, opens the mission's world and icon in the level menu, fights the mission's
// agents with the kit's rifle (aimed at the heads of the nearest woken enemies), uses a health pack
// when hurt, and once the won or lost menu shows, notes the result and goes back to the level menu.
// There the run is over: it asks the application to quit.
//
// It lives on an object kept across scene loads. Cost per frame: a scan of the woken group's agents
// while fighting, nothing in the menus beyond a button lookup.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class LevelManager;

class Autopilot : public platform::Behaviour {
 public:
  // The mission to play, 1 to 100; 0: the first mission not yet completed. A mission that is still
  // locked gives way to the highest open one, with a line saying so.
  int mission = 0;
  float healthPackBelow = 0.4f;  // a pack is used below this share of the player's hit points
  float range = 40.0f;           // world units: enemies farther away are not shot at
  float engageDistance = 18.0f;  // world units: the player walks toward enemies farther than this

  // What the run came to; filled as the mission ends.
  struct Summary {
    std::string mission;  // "Mission1"; empty until one was chosen
    std::string result;   // "won", "lost", or empty while the mission runs
    int stars = 0;
    int kills = 0;
    int headShots = 0;
    int moneyBefore = 0;
    int moneyAfter = 0;
    int healthPacksUsed = 0;
  };
  const Summary& summary() const { return summary_; }
  bool finished() const { return finished_; }
  // "Mission1 won, 3 stars, 3 kills (2 head shots), money 500 -> 650, 1 health pack used"
  std::string SummaryLine() const;

  // Makes the autopilot's object (kept across loads) and loads the splash screen.
  static Autopilot* Start(int mission);

  void Update() override;

 private:
  void InMainMenu();
  void InLevelMenu();
  void InMission(const std::string& scene);
  void Fight(LevelManager& manager);
  void NoteResult(LevelManager& manager, bool won);
  std::string ChooseMission() const;

  Summary summary_;
  std::string pressedIn_;   // the scene whose buttons were pressed already
  int pressStep_ = 0;       // how far the presses of the current scene went
  float nextPress_ = 0.0f;  // unscaled time of the next press
  bool finished_ = false;
};

}  // namespace game
