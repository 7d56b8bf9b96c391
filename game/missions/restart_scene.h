#pragma once
// A button's plain reload of the active scene.

#include "platform/core/behaviour.h"

namespace game {

class RestartScene : public platform::Behaviour {
 public:
  void BindCalls(platform::CallTable& table) override;

  // Reloads the active scene by its name, at time scale 1 so that the reloaded scene's waits run
  // even when the button was pressed on a paused screen.
  void Restart();
};

}  // namespace game
