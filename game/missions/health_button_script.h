#pragma once
// The health-pack button with its count: usable while the player has a pack and is hurt (below 100
// hit points); a press heals 100, uses one pack and saves.
//
// Per frame: the player looked up through the main camera's camera control, one label rewritten.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace platform {
class FPSPlayer;
}

namespace game {

class HealthButton_Script : public platform::Behaviour {
 public:
  static constexpr float kHealAmount = 100.0f;
  static constexpr float kFullHealth = 100.0f;  // hit points at which the button closes

  // Authored settings.
  platform::Ref<platform::Button> HealthButton;        // the health-pack button; may be empty
  platform::Ref<platform::Text> RemainingHealthPacks;  // the count label; may be empty

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void Update() override;

  // Bound to the button: heal 100, one pack fewer, save. Without a player or a pack it does nothing.
  void addhealth();

 private:
  // The player's controller: main camera, its camera control, the player object there.
  static platform::FPSPlayer* FindPlayer_();

  platform::Ref<platform::FPSPlayer> player_;
};

}  // namespace game
