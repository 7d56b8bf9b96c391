#pragma once
// The player's weapons, in order; one is selected and active at a time.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class Weapon;

class WeaponList : public Behaviour {
 public:
  std::vector<Ref<GameObject>> weaponOrder;  // each holds a Weapon; empty entries are skipped
  int firstWeapon = 0;                       // index selected at start

  int currentWeapon = -1;  // index into weaponOrder; -1 before the first selection

  // Activates entry `index` and deactivates the others; an index outside the list changes nothing.
  void SelectWeapon(int index);
  // The first weapon in list order whose number is `weaponNumber`, or nullptr.
  Weapon* FindByNumber(int weaponNumber) const;

  void Start() override;
};

}  // namespace platform
