#pragma once
// A stamina pool: points drain while the agent moves (faster at higher speed) and come back over time.
// An empty pool locks the movement controller in place; points back unlock it. Everything runs on
// timers scheduled by name, and the timers run on while the module is disabled.
//
// Cost: a flag test every 0.1 s, plus one subtraction per spend interval while moving.

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class PerformanceCache;

class MovementPointsController : public Base {
 public:
  float remainingMovePoints = 50.0f;  // the pool; kept between 0 and maxMovePoints
  float maxMovePoints = 50.0f;
  float spendInterval = 0.2f;  // seconds between spends while moving
  float spendPointsPerInterval = 1.0f;
  float spendPointsSpeedMultiplier = 1.0f;  // points per spend for each unit of current speed
  bool autoRecoverPoints = true;
  bool recoverOnlyWhenStopped = false;
  float recoverInterval = 2.0f;  // seconds between recovery ticks
  float recoverAmount = 5.0f;

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Adds one more repeating "Recover" every recoverInterval seconds.
  void StartRecovering();
  // Cancels every scheduled "Recover".
  void StopRecovering();
  void RecoverPoints(float amount);
  bool IsRecovering() const { return recovering_; }

  // Scheduled by name.
  void DelayStart();
  void TK();
  void SpendPoints();
  void Recover();

 public:
  void CheckAuthoredSettings() override;

 protected:
  // Disabling leaves the watch, spend and recovery timers running.
  bool CancelsCallsOnDisable() const override { return false; }

 private:
  platform::Ref<PerformanceCache> performanceCache_;
  bool spending_ = false;      // the repeating "SpendPoints" is running
  bool recovering_ = false;    // the last recovery tick added points
  bool lockedByPool_ = false;  // this module set the movement lock, so it may release it
};

}  // namespace vandrel
