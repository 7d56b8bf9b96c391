#pragma once
// The starting point for a new module: finds the agent's module cache and does nothing else.

#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class PerformanceCache;

class ControllerTemplate : public Base {
 public:
  std::string why = "Used by Dev Team for testing features";

  void Start() override;
  void FixedUpdate() override {}

 private:
  platform::Ref<PerformanceCache> performanceCache;  // the cache on this object, found at the first run
};

}  // namespace vandrel
