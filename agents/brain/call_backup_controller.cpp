/*
 * Polls an agent for trouble on a repeating call and passes its position and signal text to listed
 * allies in range. Start caches the module references and the squared range, then schedules
 * CheckBackup, which goes through InTrouble to CallForBackup. Health, awareness and brain are all
 * reached through the one performance cache, so without it no test can hold. The only state
 * carried from one check to the next is whether a call was already made.
 */
#include "agents/brain/call_backup_controller.h"

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "Call Backup Controller";
}

void CallBackupController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("CheckBackup", &CallBackupController::CheckBackup);
}

// A switched-on test whose module is missing disables the whole component, not just that test. The
// repeating call is scheduled even then; CheckBackup's own enabled test keeps it quiet.
void CallBackupController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  distanceToTestSqr_ = distanceToTest * distanceToTest;
  PerformanceCache* pc = performanceCache_.get();
  const std::string& agent = gameObject().name;
  if ((testFlagActive || testFlagNotActive) && !(pc && pc->brain)) {
    LogWarning(kTag, "Your agent (" + agent + ") does not have a pc.brain component attached! Please add one.");
    SetEnabled(false);
  }
  if (testOutnumbered && !(pc && pc->awareMod)) {
    LogWarning(kTag, "Your agent (" + agent + ") does not have a Awareness component attached! Please add one.");
    SetEnabled(false);
  }
  if (testBelowHealth && !(pc && pc->healthMod)) {
    LogWarning(kTag, "Your agent (" + agent + ") does not have a Health component attached! Please add one.");
    SetEnabled(false);
  }
  InvokeRepeating("CheckBackup", processInterval, processInterval);
}

void CallBackupController::CheckBackup() {
  if (!isActiveAndEnabled()) return;
  PerformanceCache* pc = performanceCache_.get();
  if (pc && pc->healthMod && !pc->healthMod->alive) return;  // the dead call nobody
  if (InTrouble()) CallForBackup();
}

bool CallBackupController::InTrouble() {
  PerformanceCache* pc = performanceCache_.get();
  if (!pc) return false;
  // The percentage arrives rounded, so at the default 35 a health of 35.4 out of 100 reads 35 and
  // calls, while 35.6 reads 36 and does not.
  if (testBelowHealth && pc->healthMod && pc->healthMod->GetHealthPercentage() <= healthPercentage) return true;
  if (testOutnumbered && pc->awareMod && pc->awareMod->CalculateEnemyToAllyRatio(distanceToTest) >= ratio) return true;
  Brain* brain = pc->brain.get();
  if (!brain) return false;
  // An empty name is no test: looking it up would warn and read "not active" at every check.
  if (testFlagActive && !thisFlagActive.empty() && brain->GetFlag(thisFlagActive)) return true;
  if (testFlagNotActive && !thisFlagNotActive.empty() && !brain->GetFlag(thisFlagNotActive)) return true;
  return false;
}

void CallBackupController::CallForBackup() {
  if (onlyOnce && backupCalled_) {
    CancelInvoke("CheckBackup");
    return;
  }
  PerformanceCache* pc = performanceCache_.get();
  const platform::Vector3 position = transform().position();
  if (pc && pc->awareMod) {
    // By index: a receiver's reaction may run a scan that refills the list.
    const auto& allies = pc->awareMod->allyList;
    for (size_t i = 0; i < allies.size(); ++i) {
      platform::GameObject* ally = allies[i].get();
      if (!ally) continue;
      auto* receiver = ally->GetComponent<AISignalReceiver>();
      if (!receiver) continue;
      const platform::Vector3 offset = ally->transform().position() - position;
      // Squared lengths spare a square root: at range 10 the limit is 100, and an offset of (6, 0,
      // 8) gives exactly 100 and still counts.
      if (platform::Vec3::Dot(offset, offset) > distanceToTestSqr_) continue;
      // The destination goes first, so a reaction to the signal can already use it.
      receiver->SetDestination(position);
      receiver->Send(backupSignal);
    }
  }
  // Set even when no ally was reached, so with onlyOnce an unheard call still uses up the one
  // allowed.
  backupCalled_ = true;
}

}  // namespace vandrel
