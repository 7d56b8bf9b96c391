// The acting half of a brain run: a matched group's immediate actions, then the run's decisions
// carried out in their fixed priority, and the repeating chase and facing steps.

#include <string>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

namespace {
// The zero vector stands for "no point" here, so signal, noise and position moves test a goal with
// this before walking to it. A goal exactly at the world origin therefore counts as unset.
bool IsZero(const platform::Vector3& v) { return v == platform::Vec3::zero; }
}  // namespace

// RunOnce reads this flag only at its start. A script that pauses the brain during the walk locks
// movement at once, but the current run still goes on to its dispatch; the next run stops early.
void Brain::Pause() {
  pause = true;
  if (MovementController* movement = Movement()) movement->MoveLock();
}

void Brain::Resume() {
  pause = false;
  if (MovementController* movement = Movement()) movement->ReleaseMoveLock();
}

// Warns once per brain. The latch is set only when something is missing, so a brain that starts
// complete and loses a module later still gets its warning. With both missing the text reads "X
// has no MovementController and no TargetController."
void Brain::WarnMissingModules() {
  if (missingModulesWarned_) return;
  const bool noMovement = Movement() == nullptr;
  const bool noTargeting = Targeting() == nullptr;
  if (!noMovement && !noTargeting) return;
  missingModulesWarned_ = true;
  std::string text = gameObject().name + " has no ";
  if (noMovement) text += "MovementController";
  if (noMovement && noTargeting) text += " and no ";
  if (noTargeting) text += "TargetController";
  text += ". The brain's moves and turns that need it do nothing.";
  LogWarning("Brain", text);
}

void Brain::MoveTo(const platform::Vector3& point) {
  if (MovementController* movement = Movement()) movement->MoveTo(point);
}

// ---- A matched group's actions -------------------------------------------------------------------

bool Brain::ApplyConditionGroupActions(AIActions& group) {
  // A failed chance roll still returns true, because false is kept for a destroyed brain and would
  // end the whole run.
  if (!PassesChance(group)) return true;
  ApplyStance(group.stance);
  const EngagementActions& e = group.engagementActions;
  // Decisions are merged with "or": any matching group can switch one on and no later group can
  // switch it off. ClearTickDecisions resets them before the walk.
  doHoldPosition = doHoldPosition || e.doHoldPosition;
  doFlee = doFlee || e.doFlee;
  doChaseTarget = doChaseTarget || e.doChaseTarget;
  doTakeCover = doTakeCover || e.doTakeCover;
  doTurnTowardsEnemy = doTurnTowardsEnemy || e.doTurnTowardsEnemy;
  doMoveAroundInCombat = doMoveAroundInCombat || e.doMoveAroundInCombat;
  doWander = doWander || group.wanderAndPatrol.doWander;
  doPatrol = doPatrol || group.wanderAndPatrol.doPatrol;
  ApplyRotationActions(group.rotationActions);
  const MoveToActions& m = group.moveToActions;
  // A fixed point needs no signal receiver: it is not a signal.
  if (m.doMoveToSpecificPosition) {
    // A point cannot be merged, so the last matching group that sets one wins. The same goes for
    // the object below, where a group with an empty object leaves an earlier group's choice in
    // place.
    doMoveToSpecificPosition = true;
    specificPosition = m.specificPosition;
  }
  doMoveToSignal = doMoveToSignal || m.doMoveToSignal;
  if (m.doMoveToObject && m.moveToThisObject) {
    doMoveToObject = true;
    moveToThisObject = m.moveToThisObject;
  }
  doMoveToLastNoiseLocation = doMoveToLastNoiseLocation || m.doMoveToLastNoiseLocation;
  if (group.dropAttachedObjects.doDropAttachedObjects) CollectDrop(group);
  MovementController* movement = Movement();
  const ChangeMovementSpeed& speed = group.changeMovementSpeed;
  if (speed.doMultiplyMoveSpeed && movement) movement->SetTopSpeedMultiplier(speed.speedMultiplier);
  if (group.playEffectsBuilder.doPlayEffect) PlayEffect(group.playEffectsBuilder.effectName);
  if (speed.doSetNewMoveSpeed && movement) movement->SetNewTopSpeed(speed.newSpeed);
  ApplyMovementStyle(group);
  // Assigned, not merged: the last group to get this far decides, so a later group without a throw
  // cancels the request of an earlier one in the same run.
  doActivateThrow = group.throwing.doActivateThrow;
  takeNoAction = takeNoAction || group.takeNoAction;
  ApplyFlagActions(group.flagActions);
  // Scripts run after the group's decisions and flags are in place. On false the brain is gone, so
  // the result passes straight up to RunBrain, which then leaves running_ unwritten; the console
  // message must wait because it reads the object's name.
  if (!ApplyScriptActions(group.customScriptActions)) return false;
  ApplyConsoleMessage(group);
  return true;
}

void Brain::ApplyRotationActions(const RotationActions& r) {
  MovementController* movement = Movement();
  if (!movement) return;
  if (r.doStopAutoRotate) movement->canRot = false;
  else if (r.doCanAutoRotate) movement->canRot = true;
  if (!r.doRotateTowardsVector) return;
  movement->customRotation = true;
  movement->rotDestination = r.rotateTowardsThisVector;
}

// Drop lists of all groups of one run are gathered; a group's switch is cleared only once its drop
// has actually run, so a run that skips the drop does not lose it.
void Brain::CollectDrop(AIActions& group) {
  // The first drop of a run throws away what a skipped drop left behind; otherwise the same
  // objects would be listed twice. RunOnce resets the marker.
  if (!dropCollectedThisRun_) {
    dropTheseObjects.clear();
    dropAddsRigidbody_.clear();
    dropGroups_.clear();
    dropCollectedThisRun_ = true;
  }
  const DropAttachedObjects& d = group.dropAttachedObjects;
  doDropAttachedObjects = true;
  // Holds the last group's setting, while the parallel list keeps one per object. Two objects from
  // a group that adds bodies, then one from a group that does not, give true, true, false here and
  // false in autoAddRigidbody.
  autoAddRigidbody = d.autoAddRigidbody;
  for (const platform::Ref<platform::GameObject>& object : d.dropTheseObjects) {
    dropTheseObjects.push_back(object);
    dropAddsRigidbody_.push_back(d.autoAddRigidbody);
  }
  // Only the group being walked has a shared handle to remember. A group applied any other way
  // drops its objects but keeps its switch on.
  if (walkingGroup_ && walkingGroup_.get() == &group) dropGroups_.push_back(walkingGroup_);
}

// Switches circling on or off as groups are applied, so with several matching groups the last one
// counts. Without a target, a circling group changes nothing. combatMoveActive keeps a repeated
// match from picking a new point on every run, and the release setting is restored only when
// circling was really on.
void Brain::ApplyMovementStyle(const AIActions& group) {
  if (group.engagementActions.doMoveAroundInCombat) {
    if (!CurrentTarget()) return;
    activateMovementStyle = true;
    if (!combatMoveActive) StartCombatMovement();
    return;
  }
  if (!activateMovementStyle) return;
  activateMovementStyle = false;
  if (TargetController* targeting = Targeting()) targeting->ResetSettingReleaseTargetOutOfRange();
}

// Deactivation comes second, so a name in both lists ends up false. This happens during the walk,
// before the flag conditions of later groups are tested.
void Brain::ApplyFlagActions(const FlagActions& f) {
  for (const std::string& name : f.ActivateFlags) SetFlag(name, true);
  for (const std::string& name : f.DeactivateFlags) SetFlag(name, false);
}

bool Brain::ApplyScriptActions(const CustomScriptActions& s) {
  // Held on the stack, not in the brain: a script reached by a message may destroy the agent at
  // once, and then nothing of the brain or its object may be touched again.
  const platform::Ref<Brain> alive(this);
  // The lambda captures this handle rather than the brain, so the check inside it works even after
  // the brain is destroyed.
  const platform::Ref<platform::GameObject> self(&gameObject());
  const auto send = [&self](const std::string& name, bool withText, const std::string& text) {
    if (name.empty() || !self) return;
    if (withText && !text.empty()) self->SendMessage(name, platform::MessageArg(text));
    else self->SendMessage(name);
  };
  if (s.doSendMessage) send(s.functionName, s.addStringParameter, s.functionParameter);
  // The first message may already have destroyed the brain; the second is then not sent.
  if (!alive) return false;
  // Goes out through the same SendMessage call as the first message, with its own name and text.
  if (s.doSendBroadcast) send(s.functionToBroadcast, s.addStringParameter2, s.functionParameter2);
  return static_cast<bool>(alive);
}

// With printOnceOnly the switch is cleared before printing, yet this one message still goes out
// because the test has already passed. Message "Hi" from group Greet on agent Guard prints as "Hi
// (Brain mod of Guard )(Action Name: Greet)".
void Brain::ApplyConsoleMessage(AIActions& group) {
  ShowConsoleMessage& c = group.showConsoleMessage;
  if (!c.doPrintToConsole) return;
  if (c.printOnceOnly) {
    // An unnamed group cannot be found by name; it switches off its own printing only.
    if (group.Name.empty()) c.doPrintToConsole = false;
    else SetConditionGroupPrintToConsole(group.Name, false);
  }
  Log2("(Your Msg)", c.message + " (Brain mod of " + gameObject().name + " )(Action Name: " + group.Name + ")");
}

// ---- The run's decisions -------------------------------------------------------------------------

void Brain::DispatchDecisions() {
  MovementController* movement = Movement();
  // The stop comes before the moves, so a movement decision of the same run is still issued after
  // it.
  if (doHoldPosition && movement) movement->Stop();
  // takeNoAction holds back moves, turning, drops and throws, but neither the stop above nor the
  // arrival handling below. A drop held back this way keeps its group's switch on and is gathered
  // again when the group next matches.
  if (!takeNoAction) {
    DispatchMovement();
    // Needed for an agent that stands still, since a movement branch that returns early does not
    // update the facing.
    if (doTurnTowardsEnemy && CurrentTarget()) UpdateFacing();
    if (doDropAttachedObjects) DropObjects();
    // A latch: the throw module counts its throws itself, and the brain never switches it off.
    if (doActivateThrow) canThrow = true;
  }
  HandleArrival();
}

// The first decision set wins, even when it then has nothing to do.
void Brain::DispatchMovement() {
  // With doWander and doFlee both set the agent wanders and does not flee, even if it has no
  // wander module. Chasing is not in this list; CheckChaseTarget handles it.
  if (doWander) return DispatchWander();
  if (doPatrol) return DispatchPatrol();
  if (doTakeCover) return DispatchCover();
  if (doFlee) return DispatchFlee();
  if (doMoveToSignal) return DispatchSignalMove();
  if (doMoveToLastNoiseLocation) return DispatchNoiseMove();
  DispatchPositionOrObject();
}

void Brain::DispatchSignalMove() {
  // A receiver that never got a location holds zero, which is no point to walk to.
  AISignalReceiver* signals = Signals();
  if (!signals || IsZero(signals->signalLocation)) return;
  MoveTo(signals->signalLocation);
  UpdateFacing();
}

void Brain::DispatchNoiseMove() {
  Awareness* aware = Aware();
  if (!aware || IsZero(aware->lastNoiseLocation)) return;
  MoveTo(aware->lastNoiseLocation);
  UpdateFacing();
}

// A fixed position beats an object, but a zero position falls through to the object. The object's
// position is read anew on each run, so a moving object is followed.
void Brain::DispatchPositionOrObject() {
  if (doMoveToSpecificPosition && !IsZero(specificPosition)) {
    MoveTo(specificPosition);
    UpdateFacing();
    return;
  }
  if (!doMoveToObject || !moveToThisObject) return;
  MoveTo(moveToThisObject->transform().position());
  UpdateFacing();
}

void Brain::DropObjects() {
  for (size_t i = 0; i < dropTheseObjects.size(); ++i) {
    platform::GameObject* object = dropTheseObjects[i].get();
    if (!object) continue;  // destroyed since it was authored
    // CollectDrop fills both lists in step; the fallback covers an object list that is longer than
    // its settings.
    const bool addBody = i < dropAddsRigidbody_.size() ? dropAddsRigidbody_[i] : autoAddRigidbody;
    if (addBody && !object->GetComponent<platform::Rigidbody>()) object->AddComponent<platform::Rigidbody>();
    object->transform().SetParent(nullptr, true);
  }
  // Weak handles, because a group may have been removed since it was collected. Clearing the
  // switch keeps a group that goes on matching from dropping again.
  for (const std::weak_ptr<AIActions>& weak : dropGroups_)
    if (std::shared_ptr<AIActions> group = weak.lock()) group->dropAttachedObjects.doDropAttachedObjects = false;
  dropGroups_.clear();
  dropTheseObjects.clear();
  dropAddsRigidbody_.clear();
}

// Keeps the circling going: StartCombatMovement picks the first point, and each arrival with a
// target still present picks the next.
void Brain::HandleArrival() {
  MovementController* movement = Movement();
  if (!movement || !movement->ArrivedAtDestination()) return;
  TargetController* targeting = Targeting();
  if (!activateMovementStyle) {
    combatMoveActive = false;
    return;
  }
  if (!CurrentTarget()) {
    // Circling is over: target selection gets its authored release setting back.
    activateMovementStyle = false;
    combatMoveActive = false;
    if (targeting) targeting->ResetSettingReleaseTargetOutOfRange();
    return;
  }
  MoveTo(RandomPointNear(targeting->currentTargetPoint));
  combatMoveActive = true;
}

// ---- Facing, chase and circling ------------------------------------------------------------------

void Brain::UpdateFacing() {
  // Facing the target needs the turn decision, an enabled target controller and a target.
  // Otherwise customRotation is switched off, which also ends a facing left from an earlier step.
  MovementController* movement = Movement();
  if (!movement) return;
  TargetController* targeting = Targeting();
  if (doTurnTowardsEnemy && targeting && targeting->enabled() && targeting->currentTarget) {
    movement->customRotation = true;
    movement->rotDestination = targeting->currentTargetPoint;
    return;
  }
  movement->customRotation = false;
}

// Offsets each axis on its own, so the area is a box, not a sphere: radius 2 around x = 10 gives x
// from 8 to 12, and a corner lies about 3.46 away. The separate locals fix the order of the draws,
// which constructor arguments would leave open.
platform::Vector3 Brain::RandomPointNear(const platform::Vector3& point) const {
  const float r = smallActionRadius;
  const float x = platform::Random::Range(-r, r);
  const float y = platform::Random::Range(-r, r);
  const float z = platform::Random::Range(-r, r);
  return point + platform::Vector3(x, y, z);
}

// Expects a current target, which ApplyMovementStyle checks first. The release setting changed
// here is put back when a group ends the circling or HandleArrival finds no target.
void Brain::StartCombatMovement() {
  TargetController* targeting = Targeting();
  if (!targeting) return;
  combatMoveActive = true;
  MoveTo(RandomPointNear(targeting->currentTargetPoint));
  if (MovementController* movement = Movement()) movement->Resume();
  // Hold on to the target while circling it, even out of range.
  targeting->releaseTargetWhenOutOfRange = false;
}

// Without a target the last stored position is kept, not cleared.
void Brain::UpdateTargetPosition() {
  TargetController* targeting = Targeting();
  if (!targeting || !targeting->currentTarget) return;
  lastTargetPosition = targeting->currentTargetPoint;
  if (MovementController* movement = Movement()) movement->rotDestination = targeting->currentTargetPoint;
}

void Brain::CheckChaseTarget() {
  MovementController* movement = Movement();
  TargetController* targeting = Targeting();
  if (!movement || !targeting) return;
  platform::GameObject* target = targeting->currentTarget.get();
  if (!doChaseTarget || !target) {
    movement->customRotation = false;
    return;
  }
  movement->customRotation = true;
  movement->rotDestination = target->transform().position();
  // Zero means no position has been stored yet; without this the first chase would head for the
  // origin.
  if (IsZero(lastTargetPosition)) UpdateTargetPosition();
  // A new path is requested only if the agent stands still or the target's point is no longer the
  // current goal, not on every step.
  if (!movement->isMoving || targeting->currentTargetPoint != movement->finalNavDest) {
    movement->MoveTo(lastTargetPosition);
    movement->Resume();
  }
  // This has the last word on facing: customRotation stays on only if the turn decision is set
  // too.
  UpdateFacing();
}

}  // namespace vandrel
