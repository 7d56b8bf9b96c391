#pragma once
// The grenade count on the mission's screen, and the hand-over of the saved grenades to the player's
// grenade weapon: 1 s into the mission, the first weapon numbered `weaponNumber` in the player's
// weapon list gets `totalGernades` more rounds, once. With no such weapon a warning says so and
// nothing is handed over.
//
// Per frame: one label rewritten (a short number, no allocation).

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace platform {
class GameObject;
class Weapon;
class WeaponList;
}  // namespace platform

namespace game {

class Gernade_Script : public platform::Behaviour {
 public:
  static constexpr float kHandOverDelay = 1.0f;  // seconds, scaled

  // Authored settings.
  platform::Ref<platform::Text> RemainingGrenades;  // the grenade count label; may be empty
  int weaponNumber = 10;                            // number of the grenade weapon among the player's

  void Start() override;
  void Update() override;

  // The routine that hands the grenades over.
  platform::Routine GetGernadeammo();

 private:
  platform::Ref<platform::GameObject> weaponObject_;  // the weapon root of the camera control
  platform::Ref<platform::WeaponList> weaponList_;
  platform::Ref<platform::Weapon> weapon_;  // the grenade weapon, once found
};

}  // namespace game
