#pragma once
// Roams around the agent's start.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"

namespace vandrel {

class WanderController : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.wanderMod, this); }
};

}  // namespace vandrel
