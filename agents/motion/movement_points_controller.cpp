/*
 * Repeating calls share one pool and meet only in its value and a few flags. Spending and recovery
 * change the number; the watch reads it, takes or lifts the movement lock, and starts or cancels
 * the spend calls as the agent starts or stops. A pool that runs dry or refills therefore affects
 * movement at the next watch, not at once.
 */
#include "agents/motion/movement_points_controller.h"

#include <algorithm>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"

namespace vandrel {

namespace {
constexpr float kDelayStart = 1.5f;     // seconds from the first run to the timers
constexpr float kWatchInterval = 0.1f;  // seconds between watches
}  // namespace

void MovementPointsController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  // Invoke, InvokeRepeating and CancelInvoke use these same strings, so a renamed entry must
  // change there too.
  table.Bind("DelayStart", &MovementPointsController::DelayStart);
  table.Bind("TK", &MovementPointsController::TK);
  table.Bind("SpendPoints", &MovementPointsController::SpendPoints);
  table.Bind("Recover", &MovementPointsController::Recover);
}

void MovementPointsController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kDelayStart);
}

void MovementPointsController::DelayStart() {
  // Start fetches the cache, but moveMod is first read here, so it has to be filled in before the
  // delay runs out.
  if (!performanceCache_ || !performanceCache_->moveMod) {
    LogWarning("Movement Pts Controller",
               "Your agent (" + gameObject().name + ") does not have a Movement Controller attached! Please add one.");
    SetEnabled(false);
    return;  // nothing to watch: no timers for a module that has turned itself off
  }
  if (autoRecoverPoints) StartRecovering();
  InvokeRepeating("TK", kWatchInterval, kWatchInterval);
}

void MovementPointsController::StartRecovering() { InvokeRepeating("Recover", recoverInterval, recoverInterval); }

void MovementPointsController::StopRecovering() {
  CancelInvoke("Recover");
  recovering_ = false;
}

void MovementPointsController::RecoverPoints(float amount) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. A negative amount drains the pool, down to 0.
  remainingMovePoints = std::clamp(remainingMovePoints + amount, 0.0f, std::max(0.0f, maxMovePoints));
}

void MovementPointsController::TK() {
  MovementController* move = performanceCache_ ? performanceCache_->moveMod.get() : nullptr;
  if (!move) return;
  // A pool-locked agent stands still whatever its isMoving says, so it counts as stopped and recovers.
  const bool moving = move->isMoving && !lockedByPool_;
  // Acts on changes only: without spending_, each watch would add another repeating "SpendPoints".
  // A move seen to end before the first spendInterval has passed costs nothing.
  if (moving && !spending_) {
    InvokeRepeating("SpendPoints", spendInterval, spendInterval);
    spending_ = true;
  } else if (!moving && spending_) {
    CancelInvoke("SpendPoints");
    spending_ = false;
  }
  if (remainingMovePoints > 0.0f) {
    // Only the lock this module set: a paused brain's or an overturn's lock is theirs to lift.
    if (lockedByPool_) move->ReleaseMoveLock();
    lockedByPool_ = false;
  } else {
    // Must be asked before MoveLock, since afterwards the answer no longer tells whose lock it is.
    // On later watches the flag keeps its value.
    if (!move->IsMoveLocked()) lockedByPool_ = true;
    move->MoveLock();
    move->speed = 0.0f;
    move->UpdateAnimator();
  }
}

void MovementPointsController::SpendPoints() {
  const MovementController* move = performanceCache_ ? performanceCache_->moveMod.get() : nullptr;
  const float speed = move ? move->speed : 0.0f;
  // At the default settings and speed 3 a spend costs 1 + 1 * 3 = 4 points: 50 becomes 46, and 2
  // becomes 0.
  remainingMovePoints =
      std::max(0.0f, remainingMovePoints - (spendPointsPerInterval + spendPointsSpeedMultiplier * speed));
}

void MovementPointsController::Recover() {
  // spending_ stands for "moving" here, as the watch last saw it. The clamp below also runs on a
  // skipped tick, so a lowered maxMovePoints still takes effect.
  if (recoverOnlyWhenStopped && spending_) {
    recovering_ = false;
  } else {
    remainingMovePoints += recoverAmount;
    recovering_ = true;
  }
  remainingMovePoints = std::clamp(remainingMovePoints, 0.0f, std::max(0.0f, maxMovePoints));
}

void MovementPointsController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Movement Pts Controller")
      .Number("remainingMovePoints", &MovementPointsController::remainingMovePoints)
      .Number("maxMovePoints", &MovementPointsController::maxMovePoints)
      .Number("spendInterval", &MovementPointsController::spendInterval)
      .Number("spendPointsPerInterval", &MovementPointsController::spendPointsPerInterval)
      .Number("spendPointsSpeedMultiplier", &MovementPointsController::spendPointsSpeedMultiplier)
      .Number("recoverInterval", &MovementPointsController::recoverInterval)
      .Number("recoverAmount", &MovementPointsController::recoverAmount);
}

}  // namespace vandrel
