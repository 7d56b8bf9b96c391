// The deciding half of a brain run: the checks at its start, the walk over the condition groups and
// the test of one group.

#include <cmath>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace vandrel {

namespace {

// A percentage that is not a number (a health module with a broken maximum) lies in no range.
bool InRange(float value, float min, float max) { return std::isfinite(value) && value >= min && value <= max; }

bool Fail(AIActions& group) {
  group.active = false;
  return false;
}

}  // namespace

void Brain::RunBrain() {
  // A group's message can reach a script that asks for a run; running it inside this one would
  // rebuild the decisions under the walk, and a script that always asks would never return.
  if (running_) return;
  running_ = true;
  if (RunOnce()) running_ = false;
}

bool Brain::RunOnce() {
  Health* health = OwnHealth();
  if (health && !health->alive) {
    labelLines.clear();
    showActiveLabels = false;
  }
  if (pause) return true;
  dropCollectedThisRun_ = false;
  if (!EvaluateConditionGroups()) return false;
  DispatchDecisions();
  return true;
}

bool Brain::EvaluateConditionGroups() {
  if (aiActions.empty()) return true;
  ClearTickDecisions();
  if (!conditionsReady) return true;
  if (showActiveLabels) labelLines.clear();
  // A script reached through a group's messages may add or remove groups; the walk then stops
  // rather than read a list that moved under it, and the dispatch still runs.
  const size_t count = aiActions.size();
  for (size_t i = 0; i < count && aiActions.size() == count; ++i) {
    std::shared_ptr<AIActions> group = aiActions[i];
    if (!group || group->DisableThisGroup) continue;
    if (!EvaluateConditionGroup(*group)) continue;
    if (showActiveLabels) labelLines.push_back(group->Name);
    walkingGroup_ = group;
    // The local handle keeps the group alive even if the brain that listed it is gone.
    if (!ApplyConditionGroupActions(*group)) return false;
    walkingGroup_.reset();
    if (aiActions.size() != count || aiActions[i] != group) break;
  }
  if (showActiveLabels && !labelLines.empty()) ShowMultiLabels(labelLines);
  return true;
}

void Brain::ClearTickDecisions() {
  doHoldPosition = false;
  doTakeCover = false;
  doMoveToSpecificPosition = false;
  doWander = false;
  doPatrol = false;
  doFlee = false;
  doChaseTarget = false;
  doMoveToObject = false;
  doTurnTowardsEnemy = false;
  doMoveAroundInCombat = false;
  takeNoAction = false;
  doDropAttachedObjects = false;
  doMoveToLastNoiseLocation = false;
  doPrintToConsole = false;
  // doMoveToSignal stays: once a group decided to move to signals, the decision stands.
  specificPosition = platform::Vec3::zero;
  moveToThisObject.reset();
}

bool Brain::EvaluateConditionGroup(AIActions& group) {
  bool checkOnceMode = false;
  if (!group.CheckEachTick) {
    if (group.CheckOnce) checkOnceMode = true;
    else group.CheckEachTick = true;
  }
  if (group.InitialAction) {
    if (group.DoneFirstChecked()) return Fail(group);
    group.SetFirstChecked(true);
    group.active = true;
    return true;
  }
  if (!PassesTargetingConditions(group.targetingConditions)) return Fail(group);
  if (!PassesAgentConditions(group.agentConditions)) return Fail(group);
  if (!PassesFlagConditions(group.flagConditions)) return Fail(group);
  if (!PassesSignalConditions(group.signalConditions)) return Fail(group);
  if (checkOnceMode) {
    if (!group.DoneFirstChecked()) group.SetFirstChecked(true);
    // An unnamed group cannot be found by name; it disables itself, not every other unnamed group.
    if (group.Name.empty()) group.DisableThisGroup = true;
    else DisableConditionGroup(group.Name);
  }
  group.active = true;
  return true;
}

bool Brain::PassesTargetingConditions(const TargetingConditions& c) const {
  TargetController* targeting = Targeting();
  platform::GameObject* target = CurrentTarget();
  if (c.IfNoThreatsDetected && target) return false;
  if (c.NoiseDetected) {
    // Without awareness nothing was heard, as for the signal conditions' noise test.
    Awareness* aware = Aware();
    if (!aware || !aware->noiseDetected) return false;
  }
  Identity* identity = target ? target->GetComponent<Identity>() : nullptr;
  if (c.MatchTargetClass && (!identity || identity->charClass != c.TargetClass)) return false;
  if (c.MatchTargetName && (!identity || identity->charName != c.TargetName)) return false;
  if (c.MatchTargetCharInfo && (!identity || identity->GetCharInfo(c.FieldName) != c.FieldContent)) return false;
  const bool melee = targeting && targeting->canMeleeAttack;
  const bool ranged = targeting && targeting->canRangedAttack;
  switch (c.rangeMode) {
    case TargetRangeMode::Both:
      if (!melee && !ranged) return false;
      break;
    case TargetRangeMode::None:
      if (melee || ranged) return false;
      break;
    case TargetRangeMode::MeleeRange:
      if (!melee) return false;
      break;
    case TargetRangeMode::ShootRange:
      if (!ranged) return false;
      break;
    case TargetRangeMode::DoNotCheck: break;
  }
  if (c.TargetInSight && !target) return false;
  if (c.TargetNotInSight && target) return false;
  if (c.TargetDistLessThan && (!target || targeting->distanceToTarget > c.MaxEnemyDistance)) return false;
  if (c.TargetDistGreaterThan && (!target || targeting->distanceToTarget < c.MinEnemyDistance)) return false;
  if (c.CheckTargetHealth) {
    Health* health = target ? target->GetComponent<Health>() : nullptr;
    if (!health || !InRange(health->GetHealthPercentage(), c.MinTargetHealth, c.MaxTargetHealth)) return false;
  }
  if (c.CheckTargetWeight &&
      (!identity || identity->pieceValueWeight < c.MinTargetWeight || identity->pieceValueWeight > c.MaxTargetWeight))
    return false;
  return true;
}

bool Brain::PassesAgentConditions(const AgentConditions& c) const {
  Health* health = OwnHealth();
  if (c.CheckMyHealth && health && !InRange(health->GetHealthPercentage(), c.MinMyHealth, c.MaxMyHealth)) return false;
  if (c.CheckIAmDead && (!health || health->alive)) return false;
  if (c.CheckImUnderAttack && health && !health->isTakingDamage) return false;
  return true;
}

bool Brain::PassesFlagConditions(const FlagConditions& c) {
  // Every name of a list is looked up, even after one has failed, so each missing name is reported.
  auto all = [](const std::vector<std::string>& names, auto&& test) {
    bool ok = true;
    for (const std::string& name : names) ok = test(name) && ok;
    return ok;
  };
  if (c.checkFlags && !all(c.checkTheseFlags, [this](const std::string& n) { return GetFlag(n); })) return false;
  if (c.checkFlagsInactive && !all(c.checkTheseFlagsInactive, [this](const std::string& n) { return !GetFlag(n); }))
    return false;
  if (c.checkGlobalFlags && !all(c.checkTheseGlobalFlags, [this](const std::string& n) { return GetGlobalFlag(n); }))
    return false;
  if (c.checkGlobalFlagsInactive &&
      !all(c.checkTheseGlobalFlagsInactive, [this](const std::string& n) { return !GetGlobalFlag(n); }))
    return false;
  return true;
}

bool Brain::PassesSignalConditions(const SignalConditions& c) const {
  AISignalReceiver* signals = Signals();
  if (c.checkSignalReceiver && signals && signals->ReadMessage() != c.thisSignal) return false;
  Awareness* aware = Aware();
  switch (c.checkNoise) {
    case CheckNoise::NoiseDetected: return aware && aware->noiseDetected;
    case CheckNoise::NoiseNotDetected: return aware && !aware->noiseDetected;
    case CheckNoise::DoNotCheck: return true;
  }
  return true;
}

bool Brain::PassesChance(const AIActions& group) const {
  if (!group.chanceOfAction.enableChance) return true;
  return platform::Random::Range(0, 100) <= group.chanceOfAction.chance;
}

}  // namespace vandrel
