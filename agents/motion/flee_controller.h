#pragma once
// Runs away from threats.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"

namespace vandrel {

class FleeController : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.fleeMod, this); }
};

}  // namespace vandrel
