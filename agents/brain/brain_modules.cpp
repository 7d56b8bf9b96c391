// The brain's entry points to the agent's modules, and its dispatch to the optional ones: stances,
// wander, patrol, cover, flee and effects. The cover, flee and stance modules take no decisions yet,
// so their dispatch stops at the module's entry point.

#include <string>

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
#include "platform/core/game_object.h"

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
  WanderController* wander = Wander();
  if (!wander || wander->pausedAtWaypoint) return;
  wander->DuringWander();
  MoveTo(wander->GetWanderDestination());
  UpdateFacing();
  if (wander->idleLoopBegin || wander->idleStartTime == 0.0f) return;
  Invoke("StartWanderIdle", wander->idleStartTime);
  wander->idleLoopBegin = true;
}

void Brain::DispatchPatrol() {
  PatrolController* patrol = Patrol();
  if (!patrol || patrol->DoesWaypointPathEnd() || patrol->pausedAtWaypoint) return;
  MovementController* movement = Movement();
  if (patrol->waypointInTransit) {
    if (movement && movement->hasArrived) return ArriveAtWaypoint(*patrol);
    if (patrol->GetCurrentWaypointPosition() != platform::Vec3::zero) UpdateFacing();
    return;
  }
  patrol->LoadNextWaypoint();
  patrol->waypointInTransit = true;
  const platform::Vector3 point = patrol->GetCurrentWaypointPosition();
  // No waypoint: nothing to walk to, and resuming would head for an old goal or the origin.
  if (point == platform::Vec3::zero) return;
  MoveTo(point);
  UpdateFacing();
  if (!movement) return;
  if (patrol->resumePathAfterDeviation) {
    movement->SetOriginalDestination(point);
    movement->ResumeOriginalDestination();
  } else {
    movement->Resume();
  }
}

void Brain::ArriveAtWaypoint(PatrolController& patrol) {
  patrol.waypointInTransit = false;
  // A copy: the receiver may change the patrol's settings.
  const std::string message = patrol.sendMessageAtWaypoint;
  if (!message.empty()) gameObject().SendMessage(message, platform::SendMessageOptions::DontRequireReceiver);
  if (patrol.pauseAtEachPointAndWait || patrol.idleTime == 0.0f) return ResetPatrolIdle();
  if (MovementController* movement = Movement()) movement->Stop();
  patrol.pausedAtWaypoint = true;
  Invoke("ResetPatrolIdle", patrol.idleTime);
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

void Brain::ClearIdleFlags() {
  // Disabling the brain cancelled the idle timers that would have cleared these flags. The brain is
  // enabled before the module cache's first run has filled its handles, so until then the modules
  // are looked up on the agent itself.
  const bool cacheFilled = cache && cache->isReady;
  WanderController* wander = cacheFilled ? Wander() : GetComponent<WanderController>();
  PatrolController* patrol = cacheFilled ? Patrol() : GetComponent<PatrolController>();
  if (wander) {
    wander->pausedAtWaypoint = false;
    wander->idleLoopBegin = false;
  }
  if (patrol) patrol->UnPauseAtWaypoint();
}

void Brain::StartWanderIdle() {
  WanderController* wander = Wander();
  if (!wander) return;
  wander->pausedAtWaypoint = true;
  if (MovementController* movement = Movement()) movement->Stop();
  Invoke("ResetWanderIdle", wander->idleTime);
}

void Brain::ResetWanderIdle() {
  if (MovementController* movement = Movement()) movement->Resume();
  WanderController* wander = Wander();
  if (!wander) return;
  wander->pausedAtWaypoint = false;
  wander->idleLoopBegin = false;
}

void Brain::ResetPatrolIdle() {
  if (PatrolController* patrol = Patrol()) patrol->UnPauseAtWaypoint();
}

}  // namespace vandrel
