#pragma once
// Walks patrol routes.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"

namespace vandrel {

class PatrolController : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.patrolMod, this); }
};

}  // namespace vandrel
