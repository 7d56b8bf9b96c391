#pragma once
// Common base of every framework module.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace vandrel {

class Base : public platform::Behaviour {
 public:
  // Disabling a module cancels every call it scheduled by name; a module adds its own steps in
  // OnModuleDisable, which runs after the cancel, so the base step cannot be forgotten.
  void OnDisable() final {
    if (CancelsCallsOnDisable()) CancelInvoke();
    OnModuleDisable();
  }

 protected:
  virtual void OnModuleDisable() {}
  // False for a module whose timers are meant to run on while it is disabled (movement points).
  virtual bool CancelsCallsOnDisable() const { return true; }
};

}  // namespace vandrel
