#pragma once
// Common base of every framework module.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace vandrel {

class Base : public platform::Behaviour {
 public:
  // Disabling a module cancels every call it scheduled by name. Overrides call this.
  void OnDisable() override { CancelInvoke(); }
};

}  // namespace vandrel
