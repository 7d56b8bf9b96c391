#pragma once
// Keeps one background-music object alive across scene loads. The first one created is recorded
// and kept; a copy that a later scene brings destroys its own object (and its music source) as it is
// created, so the first music plays on without restarting.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class BackGrounddSound_Script : public platform::Behaviour {
 public:
  // The living instance; empty before the first one and once it is gone (a weak handle, so it never
  // dangles after an engine reset or a destroy).
  static BackGrounddSound_Script* Instance() { return instance_.get(); }

  void Awake() override;

 private:
  static inline platform::Ref<BackGrounddSound_Script> instance_;
};

}  // namespace game
