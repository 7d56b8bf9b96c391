/*
 * Shows the player over the plain, unnumbered save: the variables are loaded once at start, then
 * drawn and changed through the helpers shared with the slot demonstration.
 */
#include "game/save/player_script.h"

#include "game/save/save_demo.h"
#include "game/save/saved_variables.h"
#include "platform/core/random.h"
#include "platform/ui/gui_layout.h"

namespace game {

using platform::GUILayout;

void PlayerScript::Start() { SavedVariables::Load(); }

void PlayerScript::KillMonster() {
  // With 95 of 100 experience even the smallest kill, 5, reaches the threshold and saves.
  if (GainExperience(platform::Random::Range(kKillExperienceMin, kKillExperienceEnd))) SavedVariables::SaveVariables();
}

void PlayerScript::OnGUI() {
  DrawPlayerRows();
  if (GUILayout::Button("Kill Monster")) KillMonster();
  if (GUILayout::Button("Load")) SavedVariables::Load();
  if (GUILayout::Button("Save")) SavedVariables::SaveVariables();
}

}  // namespace game
