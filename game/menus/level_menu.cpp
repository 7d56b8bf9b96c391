/*
 * A button call starts a coroutine and returns at once; after its wait, the coroutine loads a
 * scene or switches the panels through ShowPanels_. No record of the current panel is kept:
 * ShowPanels_ sets all three panels and both back buttons, so it works from whatever state the
 * menu is in. Start writes the money and hides the world panels' back button, leaving the rest as
 * authored.
 */
#include "game/menus/level_menu.h"

#include <string>

#include "game/save/variables.h"
#include "platform/core/scene_manager.h"

namespace game {

namespace {
void SetActive(const platform::Ref<platform::GameObject>& obj, bool value) {
  if (obj) obj->SetActive(value);
}
}  // namespace

void LevelMenu::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("World1buttonPressed", &LevelMenu::World1buttonPressed);
  table.Bind("World2buttonPressed", &LevelMenu::World2buttonPressed);
  table.Bind("BackButtonPressed1", &LevelMenu::BackButtonPressed1);
  table.Bind("BackButtonPressed2", &LevelMenu::BackButtonPressed2);
}

void LevelMenu::Start() {
  if (MoneyText) MoneyText->text = std::to_string(Variables::playerMoney);
  SetActive(backButton2, false);
}

void LevelMenu::World1buttonPressed() { StartCoroutine(WorldButton1Wait()); }
void LevelMenu::World2buttonPressed() { StartCoroutine(WorldButton2Wait()); }
void LevelMenu::BackButtonPressed1() { StartCoroutine(BackButton1Wait()); }
void LevelMenu::BackButtonPressed2() { StartCoroutine(BackButton2Wait()); }

void LevelMenu::ShowPanels_(bool map, bool world1, bool world2) {
  SetActive(MapPanal, map);
  SetActive(World1Panal, world1);
  SetActive(World2Panal, world2);
  // Both back buttons follow the map flag, so one goes on as the other goes off: opening world 1
  // with (false, true, false) hides backButton1 and shows backButton2.
  SetActive(backButton1, map);
  SetActive(backButton2, !map);
}

platform::Routine LevelMenu::WorldButton1Wait() {
  co_await platform::WaitForSeconds(kWorld1Wait);
  ShowPanels_(false, true, false);
}

platform::Routine LevelMenu::WorldButton2Wait() {
  co_await platform::WaitForSeconds(kWorld2Wait);
  ShowPanels_(false, false, true);
}

platform::Routine LevelMenu::BackButton1Wait() {
  co_await platform::WaitForSeconds(kBackWait);
  platform::SceneManager::LoadScene("MainMenu");
}

platform::Routine LevelMenu::BackButton2Wait() {
  co_await platform::WaitForSeconds(kBackWait);
  ShowPanels_(true, false, false);
}

platform::Routine LevelMenu::WaittocloseWorldsPanal() {
  co_await platform::WaitForSeconds(kCloseWorldsWait);
  // Unlike ShowPanels_, this leaves the map and the back buttons as they are, so it is not a full
  // return to the map.
  SetActive(World1Panal, false);
  SetActive(World2Panal, false);
}

}  // namespace game
