#pragma once
// Finds and takes cover.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"

namespace vandrel {

class CoverController : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.coverMod, this); }
};

}  // namespace vandrel
