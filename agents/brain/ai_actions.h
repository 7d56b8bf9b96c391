#pragma once
// One condition group of a brain: when it is evaluated, what must hold, the chance gate and what it
// does when it matches. Every record is a plain value embedded in the group: a copy read out of a
// group is a copy, so edits go through the group itself. A new group has every field at zero.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}

namespace vandrel {

// Test on the attack ranges reported by target selection.
enum class TargetRangeMode : int32_t {
  DoNotCheck = 0,
  MeleeRange = 1,  // within melee range
  ShootRange = 2,  // within ranged-attack range
  Both = 3,        // within at least one of the two
  None = 4,        // within neither
};

enum class CheckNoise : int32_t {
  DoNotCheck = 0,
  NoiseDetected = 1,     // the agent's awareness has heard a noise
  NoiseNotDetected = 2,  // it has not
};

// Tests on the target that the agent's target selection holds now.
struct TargetingConditions {
  bool IfNoThreatsDetected = false;  // holds only without a current target
  bool NoiseDetected = false;        // holds only when awareness has heard a noise
  TargetRangeMode rangeMode = TargetRangeMode::DoNotCheck;
  bool TargetInSight = false;     // holds only with a current target
  bool TargetNotInSight = false;  // holds only without a current target
  bool MatchTargetClass = false;
  std::string TargetClass;  // the target identity's `charClass`
  bool MatchTargetName = false;
  std::string TargetName;  // the target identity's `charName`
  bool MatchTargetCharInfo = false;
  std::string FieldName;     // key of the target's character information
  std::string FieldContent;  // value it must hold
  bool TargetDistGreaterThan = false;
  float MinEnemyDistance = 0.0f;  // metres; the target must be at least this far
  bool TargetDistLessThan = false;
  float MaxEnemyDistance = 0.0f;  // metres; the target must be at most this far
  bool CheckTargetHealth = false;
  float MinTargetHealth = 0.0f;  // inclusive range of the target's health percentage
  float MaxTargetHealth = 0.0f;
  bool CheckTargetWeight = false;
  float MinTargetWeight = 0.0f;  // inclusive range of the target's `pieceValueWeight`
  float MaxTargetWeight = 0.0f;
};

// Tests on the agent itself.
struct AgentConditions {
  bool CheckIAmDead = false;   // holds only with a health module that is not alive
  bool CheckMyHealth = false;  // an agent without a health module passes
  float MinMyHealth = 0.0f;    // inclusive range of the percentage
  float MaxMyHealth = 0.0f;
  bool CheckImUnderAttack = false;  // an agent without a health module passes
};

struct SignalConditions {
  bool checkSignalReceiver = false;  // an agent without a signal receiver passes
  std::string thisSignal;            // the last signal text must equal this exactly
  CheckNoise checkNoise = CheckNoise::DoNotCheck;
};

// Each list is tested only when its switch is set and the list is not empty.
struct FlagConditions {
  bool checkFlags = false;
  std::vector<std::string> checkTheseFlags;  // all must be active brain flags
  bool checkFlagsInactive = false;
  std::vector<std::string> checkTheseFlagsInactive;  // all must be inactive (a missing flag is)
  bool checkGlobalFlags = false;
  std::vector<std::string> checkTheseGlobalFlags;  // all must be active global flags
  bool checkGlobalFlagsInactive = false;
  std::vector<std::string> checkTheseGlobalFlagsInactive;  // all must be inactive global flags
};

struct ChanceOfAction {
  bool enableChance = false;
  int32_t chance = 0;  // percent: the actions run when a draw of 0 to 99 is at most this
};

struct ChangeMovementSpeed {
  bool doSetNewMoveSpeed = false;
  float newSpeed = 0.0f;  // the new top speed
  bool doMultiplyMoveSpeed = false;
  float speedMultiplier = 0.0f;  // factor on the top speed the agent had at start
};

// Named messages sent to the agent's own object.
struct CustomScriptActions {
  bool doSendMessage = false;
  std::string functionName;
  bool addStringParameter = false;
  std::string functionParameter;  // sent only when not empty
  bool doSendBroadcast = false;
  std::string functionToBroadcast;
  bool addStringParameter2 = false;
  std::string functionParameter2;
};

struct DropAttachedObjects {
  bool doDropAttachedObjects = false;  // cleared once the drop has been carried out: a group drops once
  bool autoAddRigidbody = false;       // give each dropped object a rigidbody when it has none
  std::vector<platform::Ref<platform::GameObject>> dropTheseObjects;
};

// Combat decisions for the run.
struct EngagementActions {
  bool doHoldPosition = false;
  bool doFlee = false;
  bool doChaseTarget = false;
  bool doTakeCover = false;
  bool doTurnTowardsEnemy = false;
  bool doMoveAroundInCombat = false;
};

struct FlagActions {
  std::vector<std::string> ActivateFlags;    // brain flags set active
  std::vector<std::string> DeactivateFlags;  // brain flags set inactive, after the activations
};

struct RotationActions {
  bool doStopAutoRotate = false;
  bool doCanAutoRotate = false;  // ignored when doStopAutoRotate is set
  bool doRotateTowardsVector = false;
  platform::Vector3 rotateTowardsThisVector{0.0f};  // world point
};

struct MoveToActions {
  bool doMoveToSpecificPosition = false;
  platform::Vector3 specificPosition{0.0f};  // world point; zero means no point
  bool doMoveToObject = false;
  platform::Ref<platform::GameObject> moveToThisObject;
  bool doMoveToLastNoiseLocation = false;
  bool doMoveToSignal = false;
};

struct PlayEffectsBuilder {
  bool doPlayEffect = false;
  std::string effectName;  // an effect of the agent's effect builder
};

struct Stances {
  bool doActivateStance = false;
  std::string stanceName;  // a stance of the agent's stance manager
};

struct Throwing {
  bool doActivateThrow = false;  // allow the agent's throw module to throw
};

struct WanderAndPatrol {
  bool doWander = false;
  bool doPatrol = false;
};

struct ShowConsoleMessage {
  bool doPrintToConsole = false;
  bool printOnceOnly = false;  // switch printing off after the first line
  std::string message;
};

class AIActions {
 public:
  std::string Name;               // found by the brain's operations exactly; shown on the label
  bool active = false;            // result of the last evaluation
  bool DisableThisGroup = false;  // runs skip the group
  bool InitialAction = false;     // matches once, at its first evaluation, untested
  bool CheckOnce = false;         // disables itself after its first match (unless CheckEachTick)
  bool CheckEachTick = false;     // switched on by the first evaluation when neither is set
  TargetingConditions targetingConditions;
  AgentConditions agentConditions;
  SignalConditions signalConditions;
  FlagConditions flagConditions;
  ChanceOfAction chanceOfAction;
  bool takeNoAction = false;
  ChangeMovementSpeed changeMovementSpeed;
  CustomScriptActions customScriptActions;
  DropAttachedObjects dropAttachedObjects;
  EngagementActions engagementActions;
  FlagActions flagActions;
  RotationActions rotationActions;
  MoveToActions moveToActions;
  PlayEffectsBuilder playEffectsBuilder;
  Stances stance;
  Throwing throwing;
  WanderAndPatrol wanderAndPatrol;
  ShowConsoleMessage showConsoleMessage;

  void SetFirstChecked(bool value) { FirstChecked = value; }
  bool DoneFirstChecked() const { return FirstChecked; }

 private:
  bool FirstChecked = false;  // the one match of an initial or check-once group has happened
};

// A brain's condition groups, each held by reference so that a group a script has found stays the
// group the brain runs. Copying the list (as instantiating an agent does) gives the copy groups of
// its own, so copies never switch one another's groups and their object handles can point at the
// copy's own objects; a list built from given groups (push_back, a braced list) holds those groups.
class ConditionGroupList : public std::vector<std::shared_ptr<AIActions>> {
 public:
  using std::vector<std::shared_ptr<AIActions>>::vector;
  using std::vector<std::shared_ptr<AIActions>>::operator=;

  ConditionGroupList() = default;
  ConditionGroupList(const ConditionGroupList& other) : std::vector<std::shared_ptr<AIActions>>() {
    reserve(other.size());
    for (const std::shared_ptr<AIActions>& group : other)
      push_back(group ? std::make_shared<AIActions>(*group) : nullptr);
  }
  ConditionGroupList(ConditionGroupList&&) = default;
  ConditionGroupList& operator=(const ConditionGroupList& other) {
    if (this == &other) return *this;
    ConditionGroupList copy(other);
    swap(copy);
    return *this;
  }
  ConditionGroupList& operator=(ConditionGroupList&&) = default;
  ~ConditionGroupList() = default;
};

}  // namespace vandrel
