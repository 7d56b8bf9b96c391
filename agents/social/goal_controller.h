#pragma once
// An agent's authored goals, pursued on their own timer beside the brain's condition groups. Every
// `goalTick` seconds the flags decide which goals are active, the active goal of highest priority
// becomes the current one, and the current one runs once: walk to a target (MoveTo), chase a target
// until it is dead (Destroy) or walk to the nearest object bearing a tag (Find). On reaching the
// target a goal plays effects, sends messages, adds to the agent's needs and may destroy the target.
//
// Cost per tick: for every goal, one scene search by name, by tag or over all identities for the
// presence test, and again for the run of the current goal; `goalTick` bounds it. Nothing is cached
// between ticks, so scripts may add and remove targets freely.

#include <string>
#include <string_view>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}

namespace vandrel {

class PerformanceCache;
class Brain;
class MovementController;
class TargetController;
class Health;
class EmotionController;

enum class GoalType : int {
  MoveTo = 0,   // walk to the target
  Destroy = 1,  // chase the target as a custom target until its health is gone
  Find = 2,     // walk to the nearest object bearing the tag
};

// Where the target comes from: the first non-empty of objectName and IDCharName decides, else
// `target`; a Find goal uses `tag` alone. A given `tag` is also required to exist by every goal.
struct GoalTarget {
  std::string objectName;  // an active scene object of this exact name
  std::string IDCharName;  // the object whose Identity has this charName (the scene's last match)
  platform::Ref<platform::GameObject> target;
  std::string tag;
};

// An empty flag name counts as not given.
struct GoalTriggers {
  bool autoTrigger = false;       // starts while not complete (or repeating)
  bool thisIsGlobalFlag = false;  // the names are global flags
  std::string thisFlagActive;     // must be on
  std::string thisFlagInActive;   // must be off
  bool useCustomCode = false;     // no start rule: only scripts start the goal, until the next tick
};

struct GoalStopTriggers {
  bool thisIsGlobalFlag = false;
  std::string thisFlagActive;    // the goal stops while it is off
  std::string thisFlagInActive;  // the goal stops while it is on
  bool useCustomCode = false;    // no stop rule
};

struct AddToNeed {
  std::string varName;  // a need of the agent's EmotionController; empty: skipped
  float addValue = 0.0f;
};

// What happens when the goal's target is reached.
struct OnTargetReached {
  bool destroyTargetObject = false;
  std::vector<AddToNeed> addToNeeds;
  bool triggerEffectsBuilderTarget = false;
  std::string effectNameTarget;  // played on the target's EffectsBuilder
  bool triggerEffectsBuilderSelf = false;
  std::string effectNameSelf;  // played on the agent's own EffectsBuilder
  bool triggerCustomFunctionTarget = false;
  std::string customFunctionOnTarget;  // message sent to the target, receiver required
  bool triggerCustomFunctionSelf = false;
  std::string customFunctionOnSelf;  // message sent to the agent, receiver required
};

struct Goal {
  std::string name = "Goal";
  bool repeatingGoal = false;  // never marked complete
  float priority = 0.5f;       // higher wins, compared strictly
  bool stop = false;           // read by no operation
  GoalType goalType = GoalType::MoveTo;
  float distToTarget = 2.2f;  // arrival distance of MoveTo and Find goals, world units
  GoalTarget goalTarget;
  OnTargetReached onTargetReached;
  GoalTriggers goalTriggers;
  GoalStopTriggers goalStopTriggers;
  bool isActive = false;      // written by every tick, and by StartGoal and StopGoal until then
  bool goalComplete = false;  // one-way
};

class GoalController : public Base {
 public:
  std::vector<Goal> goals;    // list order
  float goalTick = 1.0f;      // seconds between ticks, and before the first
  int currentGoalIndex = -1;  // -1: none; an index outside the list counts as none
  float currentGoalPriority = 0.0f;
  platform::Ref<platform::GameObject> curTarget;  // the target of the last MoveTo run
  platform::Vector3 currentTargetPos{0.0f};       // the last target position found by a run
  std::string currentGoalName;                    // the goal being pursued; empty on arrival and clear

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Every goal of that exact name: a console line, then isActive on (off) until the next tick.
  void StartGoal(const std::string& name);
  void StopGoal(const std::string& name);
  // No current goal; a Destroy goal's custom target is handed back to the targeting first.
  void ClearCurrentGoal();
  // One tick; scheduled by name.
  void OneTick();

 private:
  struct Modules {
    Brain* brain = nullptr;
    MovementController* move = nullptr;
    TargetController* target = nullptr;
    Health* health = nullptr;
  };

  Modules FindModules();
  void WarnMissing(bool& warned, std::string_view what, std::string_view effect);
  bool ReadFlag(const Modules& m, bool global, const std::string& name);
  bool StartValue(const Modules& m, const Goal& goal);
  bool StopValue(const Modules& m, const Goal& goal);
  bool TargetPresent(const GoalTarget& t) const;
  void MakeCurrent(int index);
  void RunGoal(const Modules& m, Goal& goal);
  void RunMoveTo(const Modules& m, Goal& goal);
  void RunDestroy(const Modules& m, Goal& goal);
  void RunFind(const Modules& m, Goal& goal);
  platform::GameObject* ResolveTarget(const GoalTarget& t) const;
  platform::GameObject* NearestTagged(const std::string& tag) const;
  bool IsSelf(const platform::GameObject& obj) const;
  void Approach(const Modules& m, const platform::Vector3& point);
  void FaceGoalTarget(const Modules& m, const platform::Vector3& point);
  // Effects, then the reached actions; takes the actions by copy.
  void Arrive(OnTargetReached actions, platform::GameObject* target);
  void PlayGoalEffects(const OnTargetReached& actions, platform::GameObject* target);
  void ApplyGoalReachedActions(const OnTargetReached& actions, platform::GameObject* target);
  void ReleaseCustomTarget();
  EmotionController* OwnEmotions() const;

  platform::Ref<PerformanceCache> performanceCache_;
  // Whether the current goal made its target the agent's custom target; it is handed back when that
  // goal stops being current.
  bool customTargetHeld_ = false;
  bool cacheWarned_ = false;
  bool brainWarned_ = false;
  bool moveWarned_ = false;
  bool targetWarned_ = false;
  bool emptyTagWarned_ = false;
};

}  // namespace vandrel
