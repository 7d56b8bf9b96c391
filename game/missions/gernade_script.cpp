/*
 * Shows the saved grenade count each frame and, in a routine begun by Start, adds that count to a
 * weapon's ammunition. The weapon is found step by step from the main camera, and a missing step
 * passes null on to the next, so one check at the end covers them all.
 */
#include "game/missions/gernade_script.h"

#include <string>

#include "game/save/variables.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"

namespace game {

void Gernade_Script::Start() { StartCoroutine(GetGernadeammo()); }

void Gernade_Script::Update() {
  if (RemainingGrenades) RemainingGrenades->text = std::to_string(Variables::totalGernades);
}

platform::Routine Gernade_Script::GetGernadeammo() {
  co_await platform::WaitForSeconds(kHandOverDelay);
  const platform::CameraControl* control = platform::CameraControl::OnMainCamera();
  weaponObject_ = control ? control->weaponObj : platform::Ref<platform::GameObject>();
  weaponList_ = weaponObject_ ? weaponObject_->GetComponentInChildren<platform::WeaponList>(true) : nullptr;
  weapon_ = weaponList_ ? weaponList_->FindByNumber(weaponNumber) : nullptr;
  if (!weapon_) {
    platform::Debug::LogWarning("Gernade_Script: the player has no weapon numbered " + std::to_string(weaponNumber) +
                                "; no grenades are handed over");
    co_return;
  }
  // Adds to the rounds already there: 2 in the weapon and 5 saved make 7. The saved count is left
  // as it was.
  weapon_->ammo += Variables::totalGernades;
}

}  // namespace game
