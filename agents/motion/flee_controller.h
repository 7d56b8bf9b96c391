#pragma once
// Turns a threat's position into the point a fleeing agent runs to: straight away from the threat,
// as far beyond the agent as the agent stands from the threat, times the multiplier.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace vandrel {

class FleeController : public Base {
 public:
  float fleeDistanceMultiplier = 1.0f;  // scale of the run beyond the agent's position

  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.fleeMod, this); }
  void Start() override;

  // agent position + (agent position - threat) x fleeDistanceMultiplier. A threat at the agent's own
  // position gives the agent's position.
  platform::Vector3 GetFleePosition(const platform::Vector3& threat);

 public:
  void CheckAuthoredSettings() override;

 private:
  platform::Ref<PerformanceCache> performanceCache;
};

}  // namespace vandrel
