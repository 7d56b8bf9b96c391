#pragma once
// Plays one named effect of the effect builder on the same object every `interval` seconds.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class EffectsBuilder;
}

namespace game {

class PlayEffectTimed : public platform::Behaviour {
 public:
  platform::Ref<vandrel::EffectsBuilder> eb;  // found on the same object at the first run
  std::string effectName = "particle blast";
  float interval = 0.5f;  // seconds

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

 private:
  void PlayEffect();
};

}  // namespace game
