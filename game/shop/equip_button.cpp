#include "game/shop/equip_button.h"

#include "game/menus/menu_widgets.h"
#include "platform/prefs/player_prefs.h"

namespace game {

void EquipButton::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ShowEquipedText", &EquipButton::ShowEquipedText);
}

void EquipButton::Start() {
  WarnIfUnset(GunButton, "EquipButton", gameObject().name, "GunButton");
  IsGunEquiped = platform::PlayerPrefs::GetInt(key_, 0);
  const bool owned = IsGunEquiped == 1;
  if (marksOnOpen_) {
    // The gun owned from the start: unlocked and marked once its key exists, left as authored before.
    if (!owned) return;
    SetActiveIfSet(EquipedText, true);
  }
  SetActiveIfSet(LockImage, !owned);
  if (GunButton) GunButton->interactable = owned;
}

void EquipButton::ShowEquipedText() {
  if (marksOnOpen_) return;
  SetActiveIfSet(EquipedText, true);
}

}  // namespace game
