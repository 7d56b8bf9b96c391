#pragma once
// Raises the agent's top speed for short bursts, on a fixed rhythm or whenever a brain flag is
// active at a test, and puts the movement controller's saved top speed and acceleration back after
// each burst. Runs on calls scheduled by name only; nothing per frame.

#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class PerformanceCache;
class MovementController;

class BurstMoveController : public Base {
 public:
  enum class BurstActivation : int {
    AlwaysOn = 0,          // rest burstInterval, burst burstDuration, and again
    OnlyOnFlagActive = 1,  // test the flag every checkFlagInterval; burst while it is active
  };
  enum class BurstSpeedMode : int {
    UseNewSpeed = 0,       // top speed newSpeed during a burst
    MultiplyOldSpeed = 1,  // the saved top speed x oldSpeedMultiplier
  };

  // Authored settings.
  BurstActivation burstActivation = BurstActivation::AlwaysOn;
  float burstInterval = 5.0f;      // seconds from the end of a burst (or the first run) to the next, AlwaysOn
  std::string activeOnThisFlag;    // brain flag tested in OnlyOnFlagActive (exact, case-sensitive)
  float checkFlagInterval = 1.0f;  // seconds between flag tests
  BurstSpeedMode burstSpeedMode = BurstSpeedMode::UseNewSpeed;
  float newSpeed = 10.0f;           // units per second, UseNewSpeed
  float oldSpeedMultiplier = 1.0f;  // MultiplyOldSpeed
  bool setAcceleration = false;     // also change the acceleration during a burst
  float acceleration = 2.0f;        // speed added per physics step during a burst
  float burstDuration = 2.0f;       // seconds
  bool stop = false;                // no further burst starts; the rhythm ends at its next step

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnEnable() override;

  // Scheduled by name. Starts a burst unless `stop` is set.
  void AlwaysOnMode();
  // Scheduled by name. Bursts when the flag is active; tests again later unless a burst runs.
  void BurstOnFlag();
  // Scheduled by name. Ends a burst (saved speed and acceleration back) and schedules the next step.
  void StopBurstAndRest();

  bool IsBursting() const { return bursting; }

 public:
  void CheckAuthoredSettings() override;

 protected:
  void OnModuleDisable() override;

 private:
  void StartBurst();
  void EndBurst();  // the saved top speed and acceleration back
  void ScheduleNext();
  MovementController* Movement() const;

  platform::Ref<PerformanceCache> performanceCache;
  bool bursting = false;
  bool firstRunDone_ = false;  // Start has scheduled the rhythm once
};

}  // namespace vandrel
