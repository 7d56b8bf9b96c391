#include "agents/motion/flee_controller.h"
#include "agents/core/authored_settings.h"

#include "platform/core/transform.h"

namespace vandrel {

void FleeController::Start() { performanceCache = GetComponent<PerformanceCache>(); }

platform::Vector3 FleeController::GetFleePosition(const platform::Vector3& threat) {
  // Before the first run, or without a cache, the agent's own transform is the same object.
  platform::Transform* agent = performanceCache ? performanceCache->transform_cache.get() : nullptr;
  const platform::Vector3 position = agent ? agent->position() : transform().position();
  // The run starts at the agent: the bare difference would send it toward the world origin.
  return position + (position - threat) * fleeDistanceMultiplier;
}

void FleeController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Flee Controller").Number("fleeDistanceMultiplier", &FleeController::fleeDistanceMultiplier);
}

}  // namespace vandrel
