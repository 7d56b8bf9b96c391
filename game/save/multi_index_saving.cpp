/*
 * Runs the numbered-slot save screen, where every load, save or kill first parses the typed text
 * through Slot_ and does nothing when that gives no number.
 */
#include "game/save/multi_index_saving.h"

#include "game/save/save_demo.h"
#include "game/save/saved_variables.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/ui/gui_layout.h"

namespace game {

using platform::GUILayout;

std::optional<int> MultiIndexSaving::Slot_() const {
  std::optional<int> slot = ParseSlot(indexSaveSlot);
  if (!slot) platform::Debug::LogWarning("Save slot \"" + indexSaveSlot + "\" is not a whole number; nothing done.");
  return slot;
}

void MultiIndexSaving::Start() {
  // The initial text "0" makes this slot 0, unless the field was changed before Start.
  if (auto slot = Slot_()) SavedVariables::Load(*slot);
}

void MultiIndexSaving::KillMonster() {
  // Parsed before the experience is added, so a bad slot grants no experience that could not then
  // be saved.
  auto slot = Slot_();
  if (!slot) return;
  if (GainExperience(platform::Random::Range(kKillExperienceMin, kKillExperienceEnd)))
    SavedVariables::SaveVariables(*slot);
}

void MultiIndexSaving::OnGUI() {
  GUILayout::BeginHorizontal();
  GUILayout::Label("Load From Index: ");
  // Stored before the buttons run, so a press in this pass uses the text as just edited.
  indexSaveSlot = GUILayout::TextField(indexSaveSlot);
  GUILayout::EndHorizontal();
  DrawPlayerRows();
  if (GUILayout::Button("Kill Monster")) KillMonster();
  if (GUILayout::Button("Save")) {
    if (auto slot = Slot_()) SavedVariables::SaveVariables(*slot);
  }
  if (GUILayout::Button("Load")) {
    if (auto slot = Slot_()) SavedVariables::Load(*slot);
  }
}

}  // namespace game
