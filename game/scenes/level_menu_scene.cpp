/*
 * Builds the level menu's object tree under one canvas and hands the parts to a LevelMenu through
 * its fields, so the menu can show and hide them. Buttons call the menu by method name, while the
 * mission icons depend on each other through level name strings. The map starts shown and both
 * world panels start hidden.
 */
#include "game/scenes/level_menu_scene.h"

#include <string>

#include "game/menus/level_menu.h"
#include "game/missions/mission_table.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/level_icon.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using platform::GameObject;

namespace {

GameObject* Panel(GameObject& parent, const std::string& name, bool shown = true) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  go->SetActive(shown);
  return go;
}

// The handler is given as a string, so each name passed here has to match one that the menu
// answers to.
platform::Button* MakeButton(GameObject& parent, const std::string& name, LevelMenu& menu, const char* method) {
  GameObject* go = Panel(parent, name);
  go->AddComponent<platform::Image>();
  auto* button = go->AddComponent<platform::Button>();
  button->onClick.AddListener(menu, method);
  Panel(*go, name + " Text")->AddComponent<platform::Text>()->text = name;
  return button;
}

// Icons are chained by name: mission 51 requires "Mission50", so the second world opens from the
// last mission of the first. Mission 1 leaves requiredLevel unset.
void MakeIcon(GameObject& world, int mission) {
  const std::string level = "Mission" + std::to_string(mission);
  GameObject* go = Panel(world, level);
  go->AddComponent<platform::Image>();
  go->AddComponent<platform::Button>();
  Panel(*go, level + " Number")->AddComponent<platform::Text>()->text = std::to_string(mission);
  auto* icon = go->AddComponent<platform::LevelIcon>();
  icon->levelName = level;
  if (mission > 1) icon->requiredLevel = "Mission" + std::to_string(mission - 1);
  // The icon's own array size decides how many stars are made; they start hidden, as does the
  // completed mark.
  for (size_t s = 0; s < icon->starMarks.size(); ++s)
    icon->starMarks[s] = Panel(*go, level + " Star " + std::to_string(s + 1), false);
  icon->completedMark = Panel(*go, level + " Completed", false);
}

// Worlds count from 1: world 2 starts at (2 - 1) * 50 + 1 = 51 and ends at 100, or sooner if
// kMissionCount is lower.
GameObject* MakeWorld(GameObject& canvas, int world) {
  GameObject* panel = Panel(canvas, "World" + std::to_string(world) + " Panel", false);
  const int first = (world - 1) * LevelMenuScene::kMissionsPerWorld + 1;
  for (int n = first; n < first + LevelMenuScene::kMissionsPerWorld && n <= kMissionCount; ++n) MakeIcon(*panel, n);
  return panel;
}

}  // namespace

LevelMenu* LevelMenuScene::Build() {
  GameObject* canvas = GameObject::Create("Canvas");
  auto* menu = GameObject::Create("Level Menu")->AddComponent<LevelMenu>();
  menu->MoneyText = Panel(*canvas, "Money Text")->AddComponent<platform::Text>();
  GameObject* map = Panel(*canvas, "Map Panel");
  menu->MapPanal = map;
  MakeButton(*map, "World 1", *menu, "World1buttonPressed");
  MakeButton(*map, "World 2", *menu, "World2buttonPressed");
  menu->World1Panal = MakeWorld(*canvas, 1);
  menu->World2Panal = MakeWorld(*canvas, 2);
  // The menu keeps the button's whole object, not the Button component, so hiding it takes the
  // label along.
  menu->backButton1 = &MakeButton(*canvas, "Back To Main Menu", *menu, "BackButtonPressed1")->gameObject();
  menu->backButton2 = &MakeButton(*canvas, "Back To Map", *menu, "BackButtonPressed2")->gameObject();
  return menu;
}

void LevelMenuScene::Register() {
  platform::SceneManager::RegisterScene(kName, [] { Build(); });
}

}  // namespace game
