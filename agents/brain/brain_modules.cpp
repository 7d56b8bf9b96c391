// The brain's entry points to the agent's modules, and its dispatch to the optional ones: stances,
// wander, patrol, cover, flee and effects. The wander, patrol, cover, flee and stance modules take
// no decisions yet, so their dispatch stops at the module's entry point.

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/cover_controller.h"
#include "agents/motion/flee_controller.h"
#include "agents/motion/movement_controller.h"
#include "agents/motion/patrol_controller.h"
#include "agents/motion/stance_manager.h"
#include "agents/motion/wander_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"

namespace vandrel {

MovementController* Brain::Movement() const { return cache ? cache->moveMod.get() : nullptr; }
TargetController* Brain::Targeting() const { return cache ? cache->targetMod.get() : nullptr; }
Awareness* Brain::Aware() const { return cache ? cache->awareMod.get() : nullptr; }
Health* Brain::OwnHealth() const { return cache ? cache->healthMod.get() : nullptr; }
AISignalReceiver* Brain::Signals() const { return cache ? cache->signalMod.get() : nullptr; }
WanderController* Brain::Wander() const { return cache ? cache->wanderMod.get() : nullptr; }
PatrolController* Brain::Patrol() const { return cache ? cache->patrolMod.get() : nullptr; }
CoverController* Brain::Cover() const { return cache ? cache->coverMod.get() : nullptr; }
FleeController* Brain::Flee() const { return cache ? cache->fleeMod.get() : nullptr; }
StanceManager* Brain::StanceModule() const { return cache ? cache->stance.get() : nullptr; }

void Brain::ApplyStance(const Stances& s) {
  (void)s;
  if (!StanceModule()) return;
}

void Brain::DispatchWander() {
  if (!Wander()) return;
}

void Brain::DispatchPatrol() {
  if (!Patrol()) return;
}

void Brain::DispatchCover() {
  if (!Cover()) return;
}

void Brain::DispatchFlee() {
  if (!Flee()) return;
}

void Brain::PlayEffect(const std::string& name) {
  if (cache) cache->PlayEffect(name);
}

void Brain::ClearIdleFlags() {}

void Brain::StartWanderIdle() {}

void Brain::ResetWanderIdle() {}

void Brain::ResetPatrolIdle() {}

}  // namespace vandrel
