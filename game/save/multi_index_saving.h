#pragma once
// Save demonstration with numbered slots: the same rows as PlayerScript under a field for the slot
// number; kill, save and load act on the slot typed there at the moment of the press. A slot that is
// not a whole number logs a warning and the press does nothing.

#include <optional>
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class MultiIndexSaving : public platform::Behaviour {
 public:
  std::string indexSaveSlot = "0";  // the slot number as typed

  // Adds a random 5 to 199 experience; a level gained is saved to the current slot at once.
  void KillMonster();

  void Start() override;
  void OnGUI() override;

 private:
  // The slot typed in `indexSaveSlot`; warns and gives nothing when it is not a whole number.
  std::optional<int> Slot_() const;
};

}  // namespace game
