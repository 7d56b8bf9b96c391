#pragma once
// Select buttons of the play panel's weapons and gears tabs. Each unlocks itself, when it first runs,
// if the shop has recorded its item as owned; a purchase made later shows at the next load of the
// menu. The selection is shown only, never stored.
//
// One behaviour with per-item settings; the named classes are what scenes add.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace game {

class EquipButton : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> LockImage;    // lock picture, hidden when owned; may be empty
  platform::Ref<platform::GameObject> EquipedText;  // marker showing the item as chosen; may be empty
  platform::Ref<platform::Button> GunButton;        // the select button; empty: warned about once

  int IsGunEquiped = 0;  // the owned key as read when the component first ran (1 = owned)

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Shows EquipedText (not on the gun owned from the start, whose marker is set when it opens).
  void ShowEquipedText();

  std::string_view ownedKey() const { return key_; }

 protected:
  // `marksOnOpen`: an owned item shows its marker at once and ShowEquipedText does nothing.
  EquipButton(std::string_view key, bool marksOnOpen) : key_(key), marksOnOpen_(marksOnOpen) {}

 private:
  std::string_view key_;
  bool marksOnOpen_;
};

class GunEquip1 : public EquipButton {
 public:
  GunEquip1() : EquipButton("IsGunSold1", false) {}
};
class GunEquip2 : public EquipButton {
 public:
  GunEquip2() : EquipButton("IsGunSold2", true) {}
};
class GunEquip3 : public EquipButton {
 public:
  GunEquip3() : EquipButton("IsGunSold3", false) {}
};
class GunEquip4 : public EquipButton {
 public:
  GunEquip4() : EquipButton("IsGunSold4", false) {}
};
class GunEquip5 : public EquipButton {
 public:
  GunEquip5() : EquipButton("IsGunSold5", false) {}
};
class GunEquip6 : public EquipButton {
 public:
  GunEquip6() : EquipButton("IsGunSold6", false) {}
};
class GearEquip1 : public EquipButton {
 public:
  GearEquip1() : EquipButton("IsGearSold1", false) {}
};
class GearEquip2 : public EquipButton {
 public:
  GearEquip2() : EquipButton("IsGearSold2", false) {}
};

}  // namespace game
