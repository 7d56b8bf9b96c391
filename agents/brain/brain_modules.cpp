// The brain's entry points to the agent's modules, and its dispatch to the optional ones: stances,
// wander, patrol, cover, flee and effects. The wander, patrol and stance modules take no decisions
// yet, so their dispatch stops at the module's entry point.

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
  if (!Wander()) return;
}

void Brain::DispatchPatrol() {
  if (!Patrol()) return;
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

void Brain::ClearIdleFlags() {}

void Brain::StartWanderIdle() {}

void Brain::ResetWanderIdle() {}

void Brain::ResetPatrolIdle() {}

}  // namespace vandrel
