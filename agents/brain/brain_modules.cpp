// Dispatch to the agent's optional modules: stances, wander, patrol, cover, flee and effects.

#include "agents/brain/brain.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/motion/stance_manager.h"

namespace vandrel {

void Brain::ApplyStance(const Stances& s) {
  if (!s.doActivateStance) return;
  PerformanceCache* pc = Cache();
  if (pc && pc->stance) pc->stance->ActivateStance(s.stanceName);
}

void Brain::DispatchWander() {}

void Brain::DispatchPatrol() {}

void Brain::DispatchCover() {}

void Brain::DispatchFlee() {}

void Brain::PlayEffect(const std::string& name) {
  if (cache) cache->PlayEffect(name);
}

void Brain::ClearIdleFlags() {}

void Brain::StartWanderIdle() {}

void Brain::ResetWanderIdle() {}

void Brain::ResetPatrolIdle() {}

}  // namespace vandrel
