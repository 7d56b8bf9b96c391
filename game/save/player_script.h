#pragma once
// Save demonstration: the player's name, level, experience and stats on the overlay, with buttons
// to kill a monster (gain experience), load and save the plain saved variables.

#include "platform/core/behaviour.h"

namespace game {

class PlayerScript : public platform::Behaviour {
 public:
  // Adds a random 5 to 199 experience; a level gained is saved at once.
  void KillMonster();

  void Start() override;
  void OnGUI() override;
};

}  // namespace game
