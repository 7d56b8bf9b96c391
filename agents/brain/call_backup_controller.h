#pragma once
// Calls nearby allies for help. Every `processInterval` seconds it tests for trouble (low health,
// being outnumbered, a brain flag) and, at the first test that holds, sends every ally of the last
// awareness scan within `distanceToTest` the agent's position and `backupSignal` through the ally's
// signal receiver; the allies' brains decide what to do with it.
//
// Cost per check: the ratio count of the awareness lists plus one distance test per listed ally.

#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class PerformanceCache;

class CallBackupController : public Base {
 public:
  std::string backupSignal = "HELP";  // the signal text sent to allies
  float processInterval = 1.5f;       // seconds between checks, and before the first
  bool testBelowHealth = true;
  float healthPercentage = 35.0f;  // call at or below this health, percent
  bool testOutnumbered = true;
  float ratio = 3.0f;            // call at or above this enemy-to-ally ratio
  float distanceToTest = 10.0f;  // world units: range of the ratio count and of the allies called
  bool testFlagActive = true;
  std::string thisFlagActive;  // empty: the test is skipped
  bool testFlagNotActive = true;
  std::string thisFlagNotActive;  // empty: the test is skipped
  bool onlyOnce = false;          // at most one call; the next trouble ends the checks
  float secondsToReset = 30.0f;   // authored, read by nothing: a call is never re-armed

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  // One check ("CheckBackup").
  void CheckBackup();
  bool backupCalled() const { return backupCalled_; }

 private:
  bool InTrouble();
  void CallForBackup();

  platform::Ref<PerformanceCache> performanceCache_;  // empty: every module counts as missing
  float distanceToTestSqr_ = 0.0f;
  bool backupCalled_ = false;
};

}  // namespace vandrel
