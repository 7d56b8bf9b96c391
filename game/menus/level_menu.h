#pragma once
// The level menu: the player's money and a map of two worlds. A world's button opens that world's
// panel of missions (the level-select package's icons, which load the missions themselves); the
// back buttons lead from a world to the map and from the map to the main menu.
//
// Each button starts a routine that waits and then switches the panels. Routines are not
// cancelled: when presses overlap, the one that finishes last decides what shows.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class LevelMenu : public platform::Behaviour {
 public:
  static constexpr float kWorld1Wait = 0.1f;  // seconds, scaled
  static constexpr float kWorld2Wait = 1.5f;
  static constexpr float kBackWait = 0.1f;
  static constexpr float kCloseWorldsWait = 0.5f;

  // Authored settings; each may be empty (that part is left alone).
  platform::Ref<platform::Text> MoneyText;  // the player's money, written once at start
  platform::Ref<platform::GameObject> World1Panal, World2Panal, MapPanal;
  platform::Ref<platform::GameObject> backButton1;  // the map's back button (to the main menu)
  platform::Ref<platform::GameObject> backButton2;  // a world panel's back button (to the map)

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Buttons.
  void World1buttonPressed();
  void World2buttonPressed();
  void BackButtonPressed1();
  void BackButtonPressed2();

  platform::Routine WorldButton1Wait();
  platform::Routine WorldButton2Wait();
  platform::Routine BackButton1Wait();
  platform::Routine BackButton2Wait();
  // Hides both world panels after 0.5 s; for the scene to start, nothing here starts it.
  platform::Routine WaittocloseWorldsPanal();

 private:
  void ShowPanels_(bool map, bool world1, bool world2);
};

}  // namespace game
