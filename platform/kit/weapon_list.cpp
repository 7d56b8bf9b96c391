/*
 * Keeps one weapon object active by switching the whole list on each selection.
 */
#include "platform/kit/weapon_list.h"

#include "platform/core/game_object.h"
#include "platform/kit/weapon.h"

namespace platform {

void WeaponList::Start() { SelectWeapon(firstWeapon); }

void WeaponList::SelectWeapon(int index) {
  // With an empty list, Start ends here and currentWeapon stays -1.
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return;
  currentWeapon = index;
  // Selecting an empty entry still deactivates the others, leaving no weapon active.
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (GameObject* w = weaponOrder[i].get()) w->SetActive(i == index);
}

Weapon* WeaponList::FindByNumber(int weaponNumber) const {
  for (const Ref<GameObject>& entry : weaponOrder) {
    GameObject* w = entry.get();
    if (!w) continue;
    if (Weapon* weapon = w->GetComponent<Weapon>(); weapon && weapon->weaponNumber == weaponNumber) return weapon;
  }
  return nullptr;
}

}  // namespace platform
