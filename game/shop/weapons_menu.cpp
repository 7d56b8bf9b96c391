/*
 * Maps each button's call name to its handler and shows one display model per group. Guns and
 * gears go through separate methods, so a choice in one group leaves the other as it was.
 */
#include "game/shop/weapons_menu.h"

#include "game/menus/menu_widgets.h"

namespace game {

void WeaponsMenu::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Gun1ButtonPressed", &WeaponsMenu::Gun1ButtonPressed);
  table.Bind("Gun2ButtonPressed", &WeaponsMenu::Gun2ButtonPressed);
  table.Bind("Gun3ButtonPressed", &WeaponsMenu::Gun3ButtonPressed);
  table.Bind("Gun4ButtonPressed", &WeaponsMenu::Gun4ButtonPressed);
  table.Bind("Gun5ButtonPressed", &WeaponsMenu::Gun5ButtonPressed);
  table.Bind("Gun6ButtonPressed", &WeaponsMenu::Gun6ButtonPressed);
  table.Bind("Gear1ButtonPressed", &WeaponsMenu::Gear1ButtonPressed);
  table.Bind("Gear2ButtonPressed", &WeaponsMenu::Gear2ButtonPressed);
  table.Bind("Gear3ButtonPressed", &WeaponsMenu::Gear3ButtonPressed);
}

void WeaponsMenu::ShowGun(int index) {
  // The order must match the indexes the button handlers pass: index 2 activates Gun3 and
  // deactivates the other five. An index outside 0 to 5 would hide them all.
  const std::array<const platform::Ref<platform::GameObject>*, 6> guns{&Gun1, &Gun2, &Gun3, &Gun4, &Gun5, &Gun6};
  for (int i = 0; i < static_cast<int>(guns.size()); ++i) SetActiveIfSet(*guns[i], i == index);
}

void WeaponsMenu::ShowGear(int index) {
  const std::array<const platform::Ref<platform::GameObject>*, 3> gears{&Gear1, &Gear2, &Gear3};
  for (int i = 0; i < static_cast<int>(gears.size()); ++i) SetActiveIfSet(*gears[i], i == index);
}

}  // namespace game
