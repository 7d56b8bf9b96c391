// The brain's entry points to the agent's modules, and its dispatch to the optional ones: stances,
// wander, patrol, cover, flee and effects, with the idle pauses of wandering and patrolling.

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

bool IsNoPoint(const platform::Vector3& v) { return v == platform::Vec3::zero; }

// The agent reached its waypoint: the waypoint message, then on at once or after the patrol's wait.
void ArriveAtWaypoint(Brain& brain, PatrolController& patrol, MovementController& movement) {
  patrol.waypointInTransit = false;
  if (!patrol.sendMessageAtWaypoint.empty())
    brain.gameObject().SendMessage(patrol.sendMessageAtWaypoint, platform::SendMessageOptions::DontRequireReceiver);
  if (patrol.pauseAtEachPointAndWait || patrol.idleTime == 0.0f) return brain.ResetPatrolIdle();
  movement.Stop();
  patrol.pausedAtWaypoint = true;
  brain.Invoke("ResetPatrolIdle", patrol.idleTime);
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
  // Zero is no point yet (or none could be found): walking to the world origin would be invented.
  const platform::Vector3 destination = wander->GetWanderDestination();
  if (!IsNoPoint(destination)) MoveTo(destination);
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
    if (movement && movement->hasArrived) return ArriveAtWaypoint(*this, *patrol, *movement);
    if (!IsNoPoint(patrol->GetCurrentWaypointPosition())) UpdateFacing();
    return;
  }
  patrol->LoadNextWaypoint();
  patrol->waypointInTransit = true;
  // No waypoint: nothing to walk to, and resuming would head back to an old point.
  const platform::Vector3 waypoint = patrol->GetCurrentWaypointPosition();
  if (IsNoPoint(waypoint)) return;
  MoveTo(waypoint);
  UpdateFacing();
  if (!movement) return;
  if (!patrol->resumePathAfterDeviation) return movement->Resume();
  movement->SetOriginalDestination(waypoint);
  movement->ResumeOriginalDestination();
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

// Disabling the brain cancels its idle timers, so enabling it clears what they would have cleared.
// The first enabling comes before the cache has filled its fields (and perhaps before the brain has
// found its cache), so the modules are then looked up on the agent's object itself.
void Brain::ClearIdleFlags() {
  WanderController* wander = Wander();
  if (!wander) wander = GetComponent<WanderController>();
  if (wander) wander->pausedAtWaypoint = wander->idleLoopBegin = false;
  PatrolController* patrol = Patrol();
  if (!patrol) patrol = GetComponent<PatrolController>();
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
  if (WanderController* wander = Wander()) wander->pausedAtWaypoint = wander->idleLoopBegin = false;
}

void Brain::ResetPatrolIdle() {
  if (PatrolController* patrol = Patrol()) patrol->UnPauseAtWaypoint();
}

}  // namespace vandrel
