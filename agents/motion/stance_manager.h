#pragma once
// Switches the agent's stances.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"

namespace vandrel {

class StanceManager : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.stance, this); }
};

}  // namespace vandrel
