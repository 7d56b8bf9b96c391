#pragma once
// Shows the display model of the gun or gear the player picks on the play panel: a gun button shows
// its own gun model and hides the other five, a gear button its own gear model and hides the other
// two; guns and gears do not touch each other.

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class WeaponsMenu : public platform::Behaviour {
 public:
  // Display models; each may be empty.
  platform::Ref<platform::GameObject> Gun1, Gun2, Gun3, Gun4, Gun5, Gun6;
  platform::Ref<platform::GameObject> Gear1, Gear2, Gear3;

  void BindCalls(platform::CallTable& table) override;

  void Gun1ButtonPressed() { ShowGun(0); }
  void Gun2ButtonPressed() { ShowGun(1); }
  void Gun3ButtonPressed() { ShowGun(2); }
  void Gun4ButtonPressed() { ShowGun(3); }
  void Gun5ButtonPressed() { ShowGun(4); }
  void Gun6ButtonPressed() { ShowGun(5); }
  void Gear1ButtonPressed() { ShowGear(0); }
  void Gear2ButtonPressed() { ShowGear(1); }
  void Gear3ButtonPressed() { ShowGear(2); }

 private:
  void ShowGun(int index);
  void ShowGear(int index);
};

}  // namespace game
