/*
 * Runs each throw as a small state machine: pending, held, released. OneTick or ManualSetup marks
 * a throw pending, Throw creates the copy in the hand, and FinishThrow releases it and clears the
 * state so the next one can be scheduled. The flags throwPending, holding_ and stalled_ keep these
 * steps from overlapping, and a missing brain leaves only the manual path.
 */
#include "agents/combat/throw_controller.h"

#include <algorithm>

#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

using platform::GameObject;
using platform::Vector3;

namespace {
constexpr const char* kTag = "Throw Controller";
constexpr float kTickInterval = 1.0f;  // seconds, also before the first tick
constexpr float kAimDistance = 5.0f;   // world units in front of the agent
}  // namespace

void ThrowController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("Throw", &ThrowController::Throw);
  table.Bind("FinishThrow", &ThrowController::FinishThrow);
  table.Bind("Reload", &ThrowController::Reload);
  table.Bind("ManualSetup", &ThrowController::ManualSetup);
  table.Bind("OneTick", &ThrowController::OneTick);
}

void ThrowController::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  if (!performanceCache || !performanceCache->mind()) {
    // Only the brain can allow automatic throws; without one the module throws when called.
    LogWarning(kTag, "Your AI object " + gameObject().name +
                         " does not have a BRAIN to allow throwing. It throws only when called (ManualSetup, Throw).");
    return;
  }
  InvokeRepeating("OneTick", kTickInterval, kTickInterval);
}

void ThrowController::OneTick() {
  const AgentMind* mind = performanceCache ? performanceCache->mind() : nullptr;
  // A pending throw blocks further scheduling, so ticks during the random wait or the hold do not
  // queue a second one.
  if (!mind || !mind->CanThrow() || throwPending) return;
  Invoke("Throw", platform::Random::Range(minTimeBetweenThrows, maxTimeBetweenThrows));
  throwPending = true;
}

void ThrowController::Throw() {
  if (!throwPending || holding_) return;
  if (!throwPosition || objectsLeft <= 0 || !objectToThrow) {
    // The throw stays pending while stalled, so OneTick schedules nothing more until Reload clears
    // both flags.
    stalled_ = true;
    if (!objectToThrow && !warnedNoObject_) {
      warnedNoObject_ = true;
      LogWarning(kTag, "Your AI object " + gameObject().name + " has no OBJECT TO THROW set. Nothing is thrown.");
    }
    return;
  }
  stalled_ = false;
  const platform::Transform& hand = *throwPosition;
  platform::Transform* parent = attachToObject ? throwPosition.get() : nullptr;
  thrownObject = GameObject::Instantiate(*objectToThrow, hand.position(), hand.rotation(), parent);
  holding_ = true;
  if (performanceCache) performanceCache->PlayEffect(onThrowEffectName);
  if (waitBeforeThrow == 0.0f) FinishThrow();
  else Invoke("FinishThrow", waitBeforeThrow);
}

void ThrowController::FinishThrow() {
  CancelInvoke("FinishThrow");  // a direct call releases the throw that a scheduled one would
  if (GameObject* copy = thrownObject.get()) Release(*copy);
  holding_ = false;
  throwPending = false;
  // A throw is used up on release, not on creation, and the count does not drop below zero.
  objectsLeft = std::max(objectsLeft - 1, 0);
}

void ThrowController::Release(GameObject& copy) {
  platform::Transform& t = copy.transform();
  // Held in the hand, the copy would otherwise fly on as the hand's child and follow the agent.
  if (throwPosition && t.parent() == throwPosition.get()) t.SetParent(nullptr, true);
  const Vector3 toAim = AimPoint() - t.position();
  // A zero vector has no direction to look along, so a copy exactly at the aim point keeps its
  // rotation.
  if (toAim != platform::Vec3::zero) t.SetRotation(platform::Quat::LookRotation(toAim));
  auto* body = copy.GetComponent<platform::Rigidbody>();
  if (!body) body = copy.AddComponent<platform::Rigidbody>();
  // Both forces follow the copy's new axes, not the world's. For an agent at (0, 0, 0) facing (0,
  // 0, 1) with the hand at (0, 1.5, 0), toAim is (0, -1.5, 5): the copy tilts down, and its up
  // axis leans forward.
  if (forwardForce > 0.0f) body->AddForce(t.forward() * forwardForce, platform::ForceMode::Force);
  if (upForce > 0.0f) body->AddForce(t.up() * upForce, platform::ForceMode::Force);
}

Vector3 ThrowController::AimPoint() const {
  const platform::Transform& agent = transform();
  return agent.position() + agent.forward() * kAimDistance;
}

void ThrowController::Reload() {
  objectsLeft = maxObjects;
  // A throw that is scheduled or held is left to finish; only a stalled one is given up.
  if (!stalled_) return;
  stalled_ = false;
  throwPending = false;
}

void ThrowController::ManualSetup() {
  throwPending = true;
  // Drops an automatic throw still waiting, which would otherwise fire by itself. A scheduled
  // FinishThrow is untouched, so a held copy is still released.
  CancelInvoke("Throw");
}

}  // namespace vandrel
