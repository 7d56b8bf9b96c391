#pragma once
// Common base of every framework module.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace vandrel {

class PerformanceCache;

class Base : public platform::Behaviour {
 public:
  // Disabling a module cancels every call it scheduled by name; a module adds its own steps in
  // OnModuleDisable, which runs after the cancel, so the base step cannot be forgotten.
  void OnDisable() final {
    if (CancelsCallsOnDisable()) CancelInvoke();
    OnModuleDisable();
  }

  // Called once by the agent's module cache at its first run, for every module on the cache's
  // object: a module kind that the cache keeps a named field for claims it here
  // (PerformanceCache::Claim), so the cache never has to know the module's type.
  virtual void RegisterWith(PerformanceCache& cache) { (void)cache; }

  // Checks the module's authored numbers and kinds (see authored_settings.h). The module cache runs
  // it for every module of its agent at its first run; a module that can live without a cache, or
  // that uses its settings earlier (at enable), runs it there too. Allocates nothing while all is well.
  virtual void CheckAuthoredSettings() {}

 protected:
  virtual void OnModuleDisable() {}
  // False for a module whose timers are meant to run on while it is disabled (movement points).
  virtual bool CancelsCallsOnDisable() const { return true; }
};

}  // namespace vandrel
