#pragma once
// A resource that runs out as it is mined: each Subtract takes a share, and when nothing is left the
// object goes (when asked to) and plays its depletion effect.

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class EffectsBuilder;
}

namespace game {

class MiningObject : public platform::Behaviour {
 public:
  int32_t totalAmount = 50;    // amount left
  int32_t deductAmount = 5;    // amount taken per Subtract
  bool destroyIfEmpty = true;  // remove the object at the end of the frame it empties
  bool playEffectWhenDepleted = false;
  std::string effectsBuilderName;  // effect played when empty; empty: none

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  // One mining step; reached by a named message or a binding. Repeats its emptying steps while empty.
  void Subtract();

 private:
  platform::Ref<vandrel::EffectsBuilder> ebx_;  // the builder on this object, found at start
};

}  // namespace game
