// The brain's entry points to the agent's modules, and its dispatch to the optional ones: stances,
// wander, patrol, cover, flee and effects.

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
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
// A flight with nothing to flee from goes to a world point with whole coordinates from -5 to 4.
constexpr int kFleeAnywhereMin = -5;
constexpr int kFleeAnywhereEnd = 5;  // exclusive

platform::Vector3 AnyFleePoint() {
  const auto coordinate = [] {
    return static_cast<float>(platform::Random::Range(kFleeAnywhereMin, kFleeAnywhereEnd));
  };
  const float x = coordinate();
  const float y = coordinate();
  const float z = coordinate();
  return {x, y, z};
}
}  // namespace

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
  if (!s.doActivateStance) return;
  if (StanceManager* stances = StanceModule()) stances->ActivateStance(s.stanceName);
}

void Brain::DispatchWander() {
  WanderController* wander = Wander();
  if (!wander || wander->pausedAtWaypoint) return;
  wander->DuringWander();
  // No point yet (a wander centre that was never set): the agent stays rather than heading for the
  // world origin.
  const platform::Vector3 destination = wander->GetWanderDestination();
  if (destination == platform::Vec3::zero) return;
  MoveTo(destination);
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
  const std::string waypointMessage = patrol.sendMessageAtWaypoint;
  if (!waypointMessage.empty()) {
    const platform::Ref<PatrolController> patrolled(&patrol);
    gameObject().SendMessage(waypointMessage, platform::SendMessageOptions::DontRequireReceiver);
    // The receiver may have removed the patrol at once: there is no wait left to run.
    if (!patrolled) return;
  }
  if (patrol.pauseAtEachPointAndWait || patrol.idleTime == 0.0f) return ResetPatrolIdle();
  if (MovementController* movement = Movement()) movement->Stop();
  patrol.pausedAtWaypoint = true;
  Invoke("ResetPatrolIdle", patrol.idleTime);
}

void Brain::DispatchCover() {
  CoverController* cover = Cover();
  if (!cover) return;
  const platform::Vector3 spot = cover->GetBestCoverSpot();
  if (spot == platform::Vec3::zero) return;
  MoveTo(spot);
  if (MovementController* movement = Movement()) {
    // Only an authored spot has a facing to copy; a wall hit leaves the agent as it arrives.
    platform::Transform* facing = cover->GetCurrentManualCoverTransform();
    movement->SetMatchTransformRotation(facing);
    if (facing) movement->EnableMatchDestRotation();
  }
  UpdateFacing();
  PlayEffect(cover->onMovingToCover);
}

// The threat is the current target, else whoever hit the agent last (an agent without a health
// module has no attacker); with neither, the flight goes anywhere.
void Brain::DispatchFlee() {
  FleeController* flee = Flee();
  if (!flee) return;
  platform::Vector3 destination;
  Health* health = OwnHealth();
  if (CurrentTarget()) {
    destination = flee->GetFleePosition(Targeting()->currentTargetPoint);
  } else if (platform::GameObject* attacker = health ? health->GetLastAttacker() : nullptr) {
    destination = flee->GetFleePosition(attacker->transform().position());
  } else {
    destination = AnyFleePoint();
  }
  MoveTo(destination);
  UpdateFacing();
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
