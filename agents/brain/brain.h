#pragma once
// The agent's brain: an ordered list of condition groups evaluated on a schedule (a repeating timer,
// or every physics step for vehicles), whose decisions are then handed to the agent's other modules
// through its module cache.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/brain/ai_actions.h"
#include "agents/brain/flags.h"
#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
class ResourceStream;
class Texture2D;
class CapsuleCollider;
class GameObject;
}  // namespace platform

namespace vandrel {

class PerformanceCache;
class MovementController;
class TargetController;
class Awareness;
class Health;
class AISignalReceiver;
class WanderController;
class PatrolController;
class CoverController;
class FleeController;
class StanceManager;

enum class ProcessType : int {
  NonVehicle = 0,  // runs on a repeating timer of `updateInterval`
  Vehicle = 1,     // runs in every physics step
};

class Brain : public Base, public AgentMind {
 public:
  // Authored settings.
  bool goalActive = false;  // read by no operation of the brain
  // The condition groups, evaluated in list order; a copied brain gets copies of them.
  ConditionGroupList aiActions;
  std::vector<Flags> flags;
  bool showActiveLabels = false;  // draw the names of the groups that matched over the agent
  ProcessType processType = ProcessType::NonVehicle;
  float updateInterval = 2.0f;     // seconds between runs of a NonVehicle agent
  float smallActionRadius = 2.0f;  // half-width of the random offset of moves around the target

  // Decisions of the current run, rebuilt by each run with a non-empty group list.
  bool doHoldPosition = false;
  bool takeNoAction = false;
  bool doWander = false;
  bool doPatrol = false;
  bool doFlee = false;
  bool doChaseTarget = false;
  bool doTakeCover = false;
  bool doMoveToSpecificPosition = false;
  platform::Vector3 specificPosition{0.0f};  // zero: no point
  bool doMoveToObject = false;
  platform::Ref<platform::GameObject> moveToThisObject;
  bool doTurnTowardsEnemy = false;
  bool doMoveAroundInCombat = false;
  bool doMoveToSignal = false;
  bool doDropAttachedObjects = false;
  bool autoAddRigidbody = false;
  // Objects to detach, collected from every group that dropped in this run.
  std::vector<platform::Ref<platform::GameObject>> dropTheseObjects;
  bool doPrintToConsole = false;  // cleared each run
  bool printOnceOnly = false;     // present for authors
  std::string message;            // present for authors
  bool doActivateThrow = false;
  bool doMoveToLastNoiseLocation = false;
  bool activateMovementStyle = false;  // circling around the target in combat is on

  // Runtime state read by other modules.
  bool canThrow = false;     // polled by the throw module; switched on by a run that decided to throw, never off
  bool beginSpeech = false;  // read by no operation of the brain
  bool pause = false;        // a run stops before evaluating anything

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnGUI() override;

  // One decision run: evaluate the groups, then dispatch the decisions.
  void RunBrain();
  // Start-up steps, scheduled by name.
  void DelayStart();
  void InitCheckConditions();
  // Repeating steps that keep the chase and the facing up to date.
  void UpdateTargetPosition();
  void CheckChaseTarget();
  // Idle timers of wandering and patrolling.
  void StartWanderIdle();
  void ResetWanderIdle();
  void ResetPatrolIdle();

  void Pause();   // `pause` on and the movement locked
  void Resume();  // `pause` off and the movement lock released
  // The whole agent off (and its animation stopped) through the module cache, and the inverse.
  void Freeze();
  void Unfreeze();
  // The same, leaving the animation running.
  void FreezeAIOnly();
  void UnfreezeAIOnly();

  // Group operations act on every group whose `Name` equals `name`; none: a "Brain" line, no change.
  void EnableConditionGroup(std::string_view name);
  void DisableConditionGroup(std::string_view name);
  void EnableAllConditionGroups();
  void DisableAllConditionGroups();
  void SetConditionGroupMoveToObject(std::string_view name, platform::GameObject* object);
  void SetConditionGroupMoveToVector3(std::string_view name, const platform::Vector3& vector);
  void SetConditionGroupRotateToVector3(std::string_view name, const platform::Vector3& vector);
  void SetConditionGroupPrintToConsole(std::string_view name, bool on);
  // Appends a group with every field at zero and returns it.
  AIActions& AddBlankAction();

  // First brain flag of that name; false (get) or no change (set) and a "Brain" line when none.
  bool GetFlag(std::string_view name) override;
  bool IsPaused() const override { return pause; }
  bool CanThrow() const override { return canThrow; }
  void SetPaused(bool value) override { pause = value; }
  void SetFlag(std::string_view name, bool value);
  // The scene's GlobalFlags' GetFlag; false and a "Brain" line when the scene has none.
  bool GetGlobalFlag(std::string_view name);

  void SetLabel(const std::string& text);
  void ShowLabel(const std::string& text);  // back to the single label
  void HideLabel();
  // Switches to the multi-line label; an empty list changes nothing.
  void ShowMultiLabels(const std::vector<std::string>& lines);

  // The image `name`: a texture the game ships under that name, else the embedded file
  // "Vandrel.Resources." + name decoded into a new width x height image without mipmaps. Empty, with
  // a warning line, when no texture has that name and the name is not a plain file name, there is no
  // such file or it does not decode.
  static std::shared_ptr<platform::Texture2D> LoadDllResource(const std::string& name, int width, int height);
  // Every byte of the stream from its start; its position is left as it was.
  static std::vector<uint8_t> ReadStreamFully(platform::ResourceStream& stream);

  // Read-outs of private state, for scripts and tests.
  bool ConditionsReady() const { return conditionsReady; }
  bool CombatMoveActive() const { return combatMoveActive; }
  platform::Vector3 LastTargetPosition() const { return lastTargetPosition; }
  const std::string& LabelText() const { return labelText; }
  const std::vector<std::string>& LabelLines() const { return labelLines; }
  bool MultiLabelMode() const { return multiLabelMode; }
  platform::CapsuleCollider* TriggerCollider() const;
  PerformanceCache* Cache() const;

 public:
  void CheckAuthoredSettings() override;

 private:
  // The agent's modules through its cache, one entry point per module kind: every decision reaches
  // its module through these. Null when the agent has no such module (or no cache).
  MovementController* Movement() const;
  TargetController* Targeting() const;
  Awareness* Aware() const;
  Health* OwnHealth() const;
  AISignalReceiver* Signals() const;
  WanderController* Wander() const;
  PatrolController* Patrol() const;
  CoverController* Cover() const;
  FleeController* Flee() const;
  StanceManager* StanceModule() const;
  platform::GameObject* CurrentTarget() const;

  // The run steps that can reach authored scripts return false when the brain was destroyed
  // under them (a script destroying its agent at once): the caller then touches nothing of it.
  bool RunOnce();
  // First half of a run: clear the decisions, walk the groups. Second half: carry them out.
  bool EvaluateConditionGroups();
  void DispatchDecisions();
  void ClearTickDecisions();
  bool EvaluateConditionGroup(AIActions& group);
  bool PassesTargetingConditions(const TargetingConditions& c) const;
  bool PassesAgentConditions(const AgentConditions& c) const;
  bool PassesFlagConditions(const FlagConditions& c);
  bool PassesSignalConditions(const SignalConditions& c) const;
  bool PassesChance(const AIActions& group) const;
  bool ApplyConditionGroupActions(AIActions& group);
  void ApplyRotationActions(const RotationActions& r);
  void ApplyMovementStyle(const AIActions& group);
  void ApplyFlagActions(const FlagActions& f);
  bool ApplyScriptActions(const CustomScriptActions& s);
  void ApplyConsoleMessage(AIActions& group);

  void ApplyStance(const Stances& s);
  void CollectDrop(AIActions& group);
  void DispatchMovement();
  void DispatchWander();
  void DispatchPatrol();
  void ArriveAtWaypoint(PatrolController& patrol);
  void DispatchCover();
  void DispatchFlee();
  void DispatchSignalMove();
  void DispatchNoiseMove();
  void DispatchPositionOrObject();
  void DropObjects();
  void HandleArrival();
  void UpdateFacing();
  platform::Vector3 RandomPointNear(const platform::Vector3& point) const;
  void StartCombatMovement();
  void PlayEffect(const std::string& name);
  void MoveTo(const platform::Vector3& point);
  void ClearIdleFlags();
  void WarnMissingModules();
  // The cache on the own object; without one, the warning line and the brain switched off.
  bool FindCacheOrSwitchOff();

  // Calls fn on every group named `name`; logs the not-found line when there is none.
  template <class Fn>
  void ForEachNamed(std::string_view name, Fn&& fn);
  void LogGroupNotFound(std::string_view name) const;
  void LogFlagNotFound(std::string_view name) const;
  // The label's anchor over the agent's collider; false without a collider.
  bool LabelAnchor(platform::Vector3& anchor) const;
  void DrawLines(float x, float y) const;
  void DrawSingle(float x, float y) const;

  platform::Ref<PerformanceCache> cache;
  bool combatMoveActive = false;
  float targetUpdateInterval = 2.0f;  // seconds between UpdateTargetPosition calls
  platform::Vector3 lastTargetPosition{0.0f};
  bool conditionsReady = false;
  // Overhead label.
  platform::Color labelColor{0.0f, 1.0f, 0.0f, 1.0f};
  std::string labelText;
  std::vector<std::string> labelLines;
  std::string labelStyleName = "Box";  // overlay style of the label
  platform::Ref<platform::Camera> labelCamera;
  float labelMaxDistance = 40.0f;                            // world units from the camera
  float labelMaxAngle = 60.0f;                               // degrees from the camera's forward
  platform::Ref<platform::CapsuleCollider> triggerCollider;  // added at the first start, then reused
  bool multiLabelMode = false;
  bool missingModulesWarned_ = false;        // the delayed start has reported missing movement or targeting
  std::shared_ptr<AIActions> walkingGroup_;  // the group whose actions are being applied
  bool running_ = false;                     // a run is under way; a script reached from it cannot start another
  // Drops of the current run: per object whether it gets a rigidbody, and the groups whose drop
  // switch is cleared once the drop has run. Sized once, reused by every run.
  std::vector<bool> dropAddsRigidbody_;
  std::vector<std::weak_ptr<AIActions>> dropGroups_;
  bool dropCollectedThisRun_ = false;
};

}  // namespace vandrel
