/*
 * Looks the player up again each frame and sets the button and the count label from the current
 * hit points and packs. A press runs addhealth, which uses the player found by the latest lookup.
 */
#include "game/missions/health_button_script.h"

#include <string>

#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/game_object.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_player.h"

namespace game {

void HealthButton_Script::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("addhealth", &HealthButton_Script::addhealth);
}

platform::FPSPlayer* HealthButton_Script::FindPlayer_() {
  const platform::CameraControl* control = platform::CameraControl::OnMainCamera();
  if (!control || !control->playerObj) return nullptr;
  return control->playerObj->GetComponent<platform::FPSPlayer>();
}

void HealthButton_Script::Start() {
  player_ = FindPlayer_();
  // Tests just the packs; Update adds the hit-point condition.
  if (HealthButton) HealthButton->interactable = Variables::totalHealthPacks > 0;
}

void HealthButton_Script::Update() {
  player_ = FindPlayer_();
  // Without a player this is false and the button stays closed. At 99 hit points the player counts
  // as hurt, at 100 not.
  const bool hurt = player_ && player_->hitPoints < kFullHealth;
  if (HealthButton) HealthButton->interactable = Variables::totalHealthPacks >= 1 && hurt;
  if (RemainingHealthPacks) RemainingHealthPacks->text = std::to_string(Variables::totalHealthPacks);
}

void HealthButton_Script::addhealth() {
  // The button is closed then; a call from elsewhere must not heal for free or owe a pack.
  if (!player_ || Variables::totalHealthPacks < 1) return;
  player_->Heal(kHealAmount, false);
  // Lowered before the save, so the stored count already leaves out the used pack.
  --Variables::totalHealthPacks;
  SavedVariables::SaveVariables();
}

}  // namespace game
