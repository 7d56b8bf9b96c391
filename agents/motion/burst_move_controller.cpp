#include "agents/motion/burst_move_controller.h"

#include "agents/core/agent_contract.h"
#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/game_object.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "Burst Move Controller";
}  // namespace

void BurstMoveController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("AlwaysOnMode", &BurstMoveController::AlwaysOnMode);
  table.Bind("BurstOnFlag", &BurstMoveController::BurstOnFlag);
  table.Bind("StopBurstAndRest", &BurstMoveController::StopBurstAndRest);
}

MovementController* BurstMoveController::Movement() const {
  return performanceCache ? performanceCache->moveMod.get() : nullptr;
}

void BurstMoveController::Start() {
  // The cache runs its own first run before every other module of the agent, so it is filled here.
  performanceCache = GetComponent<PerformanceCache>();
  if (!Movement()) {
    LogWarning(kTag,
               "Your agent (" + gameObject().name + ") does not have a Movement Controller attached! Please add one.");
    SetEnabled(false);
  }
  // Scheduled even when disabled above: the steps then find no movement controller and change nothing.
  ScheduleNext();
  firstRunDone_ = true;
}

void BurstMoveController::OnEnable() {
  // Disabling cancelled the rhythm; coming back picks it up again as the first run did.
  if (!firstRunDone_ || stop || bursting) return;
  if (IsInvoking("AlwaysOnMode") || IsInvoking("BurstOnFlag")) return;
  ScheduleNext();
}

void BurstMoveController::OnModuleDisable() {
  // The cancelled end of a running burst would leave the agent at burst speed for good.
  if (bursting) EndBurst();
}

void BurstMoveController::ScheduleNext() {
  if (burstActivation == BurstActivation::AlwaysOn) Invoke("AlwaysOnMode", burstInterval);
  else Invoke("BurstOnFlag", checkFlagInterval);
}

void BurstMoveController::AlwaysOnMode() {
  if (!stop) StartBurst();
}

void BurstMoveController::StartBurst() {
  MovementController* movement = Movement();
  if (bursting || stop || !movement) return;
  if (burstSpeedMode == BurstSpeedMode::MultiplyOldSpeed) movement->SetTopSpeedMultiplier(oldSpeedMultiplier);
  else movement->SetNewTopSpeed(newSpeed);
  if (setAcceleration) movement->SetNewAcceleration(acceleration);
  bursting = true;
  Invoke("StopBurstAndRest", burstDuration);
}

void BurstMoveController::StopBurstAndRest() {
  EndBurst();
  if (!stop) ScheduleNext();
}

void BurstMoveController::EndBurst() {
  if (MovementController* movement = Movement()) {
    movement->ResetTopSpeed();
    movement->ResetAcceleration();
  }
  bursting = false;
}

void BurstMoveController::BurstOnFlag() {
  AgentMind* mind = performanceCache ? performanceCache->mind() : nullptr;
  if (!mind) return;
  if (mind->GetFlag(activeOnThisFlag)) StartBurst();
  if (!bursting) Invoke("BurstOnFlag", checkFlagInterval);
}

void BurstMoveController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Burst Move Controller")
      .Number("burstInterval", &BurstMoveController::burstInterval)
      .Number("checkFlagInterval", &BurstMoveController::checkFlagInterval)
      .Number("newSpeed", &BurstMoveController::newSpeed)
      .Number("oldSpeedMultiplier", &BurstMoveController::oldSpeedMultiplier)
      .Number("acceleration", &BurstMoveController::acceleration)
      .Number("burstDuration", &BurstMoveController::burstDuration)
      .Choice("burstActivation", &BurstMoveController::burstActivation, 2)
      .Choice("burstSpeedMode", &BurstMoveController::burstSpeedMode, 2);
}

}  // namespace vandrel
