/*
 * Picks one goal out of a list and pursues it from a repeating timer call. OneTick fetches the
 * agent's modules afresh, weighs the start and stop rules, and passes a winner to MakeCurrent;
 * RunGoal then dispatches to the routine for its type. Those routines resolve the target, move and
 * turn the agent, and on arrival run the reached actions. The choice lasts between ticks in
 * currentGoalIndex and currentGoalPriority, while customTargetHeld_ records that the targeting has
 * to be given back. Reached actions call out to scripts, so goal references and raw target
 * pointers cannot be relied on after them.
 */
#include "agents/social/goal_controller.h"

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/core/utils.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "agents/social/emotion_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace vandrel {

using platform::GameObject;
using platform::Vector3;

namespace {
constexpr std::string_view kTag = "Goal Controller";
}  // namespace

// The strings are the names by which calls are found at run time. The timer set up in Start asks
// for "OneTick", so renaming that entry alone would break the schedule.
void GoalController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("OneTick", &GoalController::OneTick);
  table.Bind("StartGoal", &GoalController::StartGoal);
  table.Bind("StopGoal", &GoalController::StopGoal);
  table.Bind("ClearCurrentGoal", &GoalController::ClearCurrentGoal);
}

void GoalController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  InvokeRepeating("OneTick", goalTick, goalTick);
}

void GoalController::StartGoal(const std::string& name) {
  for (Goal& g : goals) {
    if (g.name != name) continue;
    platform::Debug::Log("StartGoal called on: " + name);
    g.isActive = true;
  }
}

void GoalController::StopGoal(const std::string& name) {
  for (Goal& g : goals) {
    if (g.name != name) continue;
    platform::Debug::Log("StopGoal called on: " + name);
    g.isActive = false;
  }
}

void GoalController::ClearCurrentGoal() {
  ReleaseCustomTarget();
  // Index -1 alone opens the slot: OneTick then accepts the next active goal whatever its
  // priority. The goal's own isActive and goalComplete are left untouched.
  currentGoalIndex = -1;
  currentGoalPriority = -1.0f;
  curTarget.reset();
  currentGoalName.clear();
}

void GoalController::ReleaseCustomTarget() {
  // Does nothing unless RunDestroy took over the targeting, so a custom target set by other code
  // survives a change of goal. The flag drops even if the targeting has vanished, as there is then
  // nothing to hand back.
  if (!customTargetHeld_) return;
  customTargetHeld_ = false;
  TargetController* targeting = performanceCache_ ? performanceCache_->targetMod.get() : nullptr;
  if (targeting) targeting->ResetTargetStrategyToOriginal();
}

// The latch is passed by reference, one for each kind of missing module, so the log gets one line
// instead of one per tick. StartValue and StopValue share the brain's latch.
void GoalController::WarnMissing(bool& warned, std::string_view what, std::string_view effect) {
  if (warned) return;
  warned = true;
  std::string text = "Your AI object " + gameObject().name + " does not have a ";
  text += what;
  text += " component attached. ";
  text += effect;
  LogWarning(kTag, text);
}

GoalController::Modules GoalController::FindModules() {
  // Retried on each tick while empty, so a cache added after Start is still picked up.
  if (!performanceCache_) performanceCache_ = GetComponent<PerformanceCache>();
  PerformanceCache* cache = performanceCache_.get();
  if (!cache) {
    WarnMissing(cacheWarned_, "PERFORMANCE CACHE", "Goals neither read flags nor move the agent.");
    // One line says it all: the modules below are missing for the same reason.
    brainWarned_ = moveWarned_ = targetWarned_ = true;
    return {};
  }
  // Filled by position: the order must match the fields of Modules. The raw pointers are meant for
  // one tick only, and any of them may be null.
  return {cache->brain.get(), cache->moveMod.get(), cache->targetMod.get(), cache->healthMod.get()};
}

void GoalController::OneTick() {
  const Modules m = FindModules();
  // A missing brain or health lets the tick go on, but a disabled one ends it, and so does death.
  // This early return leaves the goals and the current choice as they were, so a later tick
  // resumes from the same state.
  if (m.brain && !m.brain->enabled()) return;
  if (m.health && (!m.health->enabled() || !m.health->alive)) return;
  const int count = static_cast<int>(goals.size());
  // Scripts can shrink the list or write the public index between ticks. An index of 3 with three
  // goals becomes -1, and the next active goal then takes the slot whatever the old
  // currentGoalPriority says.
  if (currentGoalIndex < -1 || currentGoalIndex >= count) currentGoalIndex = -1;

  bool anyActive = false;
  for (int i = 0; i < count; ++i) {
    Goal& goal = goals[static_cast<size_t>(i)];
    const bool start = StartValue(m, goal);
    const bool stop = StopValue(m, goal);
    // Stop beats start. Clearing in the middle of the pass frees the slot for goals further down
    // the list in this same tick; goals above have had their turn and compete again at the next
    // one.
    if (stop || !start) {
      goal.isActive = false;
      if (i == currentGoalIndex) ClearCurrentGoal();
      continue;
    }
    goal.isActive = true;
    if (!TargetPresent(goal.goalTarget)) {
      goal.isActive = false;
      continue;
    }
    // A tie keeps the goal already chosen: with 0.5 current, another 0.5 waits and a 0.7 takes
    // over.
    if (currentGoalIndex == -1 || goal.priority > currentGoalPriority) MakeCurrent(i);
    anyActive = true;
  }
  // The current goal runs once per tick, however many goals are active.
  if (anyActive && currentGoalIndex >= 0) RunGoal(m, goals[static_cast<size_t>(currentGoalIndex)]);
}

void GoalController::MakeCurrent(int index) {
  // A current goal whose priority was raised comes through here with its own index; it keeps its
  // custom target and merely refreshes the stored priority.
  if (index != currentGoalIndex) ReleaseCustomTarget();
  const Goal& goal = goals[static_cast<size_t>(index)];
  currentGoalIndex = index;
  currentGoalPriority = goal.priority;
  currentGoalName = goal.name;
}

// Uses m.brain unchecked: StartValue and StopValue call this only after their own null test.
bool GoalController::ReadFlag(const Modules& m, bool global, const std::string& name) {
  return global ? m.brain->GetGlobalFlag(name) : m.brain->GetFlag(name);
}

// The rules are tried in a fixed order: custom code, then autoTrigger, which ignores the flag
// names, then the flags. goalComplete counts only under autoTrigger; a goal started by flags can
// stay active after completion, and RunGoal then skips it.
bool GoalController::StartValue(const Modules& m, const Goal& goal) {
  const GoalTriggers& t = goal.goalTriggers;
  if (t.useCustomCode) return false;
  if (t.autoTrigger) return !goal.goalComplete || goal.repeatingGoal;
  const bool hasOn = !t.thisFlagActive.empty();
  const bool hasOff = !t.thisFlagInActive.empty();
  if (!hasOn && !hasOff) return false;
  if (!m.brain) {
    WarnMissing(brainWarned_, "BRAIN", "Flag triggers are skipped: goals started by flags stay inactive.");
    return false;
  }
  if (hasOn && hasOff)
    return ReadFlag(m, t.thisIsGlobalFlag, t.thisFlagActive) && !ReadFlag(m, t.thisIsGlobalFlag, t.thisFlagInActive);
  if (hasOn) return ReadFlag(m, t.thisIsGlobalFlag, t.thisFlagActive);
  return !ReadFlag(m, t.thisIsGlobalFlag, t.thisFlagInActive);
}

bool GoalController::StopValue(const Modules& m, const Goal& goal) {
  const GoalStopTriggers& s = goal.goalStopTriggers;
  if (s.useCustomCode) return false;
  const bool hasOn = !s.thisFlagActive.empty();
  const bool hasOff = !s.thisFlagInActive.empty();
  if (!hasOn && !hasOff) return false;
  if (!m.brain) {
    WarnMissing(brainWarned_, "BRAIN", "Flag triggers are skipped: goals started by flags stay inactive.");
    return false;
  }
  // Two names need both conditions at once. With thisFlagActive on and thisFlagInActive also on
  // the goal does not stop, although the second name alone would have stopped it.
  if (hasOn && hasOff)
    return !ReadFlag(m, s.thisIsGlobalFlag, s.thisFlagActive) && ReadFlag(m, s.thisIsGlobalFlag, s.thisFlagInActive);
  if (hasOn) return !ReadFlag(m, s.thisIsGlobalFlag, s.thisFlagActive);
  platform::Debug::Log(s.thisIsGlobalFlag ? "3" : "5");
  return ReadFlag(m, s.thisIsGlobalFlag, s.thisFlagInActive);
}

EmotionController* GoalController::OwnEmotions() const {
  // The cache answers once it has run; an agent without one still has its needs rewarded.
  const PerformanceCache* cache = performanceCache_.get();
  return cache && cache->isReady ? cache->Module<EmotionController>() : GetComponent<EmotionController>();
}

bool GoalController::IsSelf(const GameObject& obj) const { return obj.transform().IsChildOf(transform()); }

bool GoalController::TargetPresent(const GoalTarget& t) const {
  // The tests add up: each string that is filled in must be found, even though ResolveTarget uses
  // just one source. The direct reference matters only when all three strings are empty.
  if (!t.objectName.empty() && !GameObject::Find(t.objectName)) return false;
  if (!t.IDCharName.empty()) {
    bool found = false;
    for (const Identity* id : platform::FindObjectsOfType<Identity>()) found = found || id->charName == t.IDCharName;
    if (!found) return false;
  }
  if (!t.tag.empty() && !NearestTagged(t.tag)) return false;
  if (t.objectName.empty() && t.IDCharName.empty() && t.tag.empty() && !t.target) return false;
  return true;
}

GameObject* GoalController::ResolveTarget(const GoalTarget& t) const {
  // There is no fallback: a name that finds nothing gives null even when the direct reference is
  // set. The tag is not consulted, since RunFind looks it up itself.
  if (!t.objectName.empty()) return GameObject::Find(t.objectName);
  if (!t.IDCharName.empty()) {
    GameObject* match = nullptr;
    for (Identity* id : platform::FindObjectsOfType<Identity>())
      if (id->charName == t.IDCharName) match = &id->gameObject();
    return match;
  }
  return t.target.get();
}

GameObject* GoalController::NearestTagged(const std::string& tag) const {
  // The agent itself (or a part of it) may bear the tag it looks for; it is never its own target.
  std::vector<GameObject*> tagged = GameObject::FindGameObjectsWithTag(tag);
  // Must come before the distance search: the agent is at distance zero from itself and would win.
  std::erase_if(tagged, [this](const GameObject* obj) { return IsSelf(*obj); });
  return Utils::ReturnNearestObject(tagged, transform().position());
}

void GoalController::RunGoal(const Modules& m, Goal& goal) {
  if (goal.goalComplete) return;
  switch (goal.goalType) {
    case GoalType::MoveTo: RunMoveTo(m, goal); return;
    case GoalType::Destroy: RunDestroy(m, goal); return;
    case GoalType::Find: RunFind(m, goal); return;
  }
}

void GoalController::Approach(const Modules& m, const Vector3& point) {
  if (m.move) m.move->MoveTo(point);
  else WarnMissing(moveWarned_, "MOVEMENT CONTROLLER", "Goals do not move the agent.");
}

// Prefers the targeting's current target over the goal point, so the agent can walk towards its
// goal while facing something else.
void GoalController::FaceGoalTarget(const Modules& m, const Vector3& point) {
  if (!m.move) return;
  GameObject* target = m.target ? m.target->currentTarget.get() : nullptr;
  m.move->RotateTo(target ? target->transform().position() : point);
}

void GoalController::RunMoveTo(const Modules& m, Goal& goal) {
  GameObject* target = ResolveTarget(goal.goalTarget);
  if (!target) return;
  curTarget = target;
  currentTargetPos = target->transform().position();
  // Standing exactly at the limit counts as arrived: with distToTarget 2.2, an agent 2.2 away is
  // done and one 2.3 away walks on.
  if (platform::Vec3::Distance(transform().position(), currentTargetPos) > goal.distToTarget) {
    Approach(m, currentTargetPos);
    FaceGoalTarget(m, currentTargetPos);
    return;
  }
  currentGoalName.clear();
  if (goal.repeatingGoal) return;
  // Marked before the actions run, because a message receiver may change the goal list and leave
  // `goal` dangling. The actions are copied into a temporary for the same reason; it lives until
  // the call returns.
  goal.goalComplete = true;
  ApplyGoalReachedActions(OnTargetReached(goal.onTargetReached), curTarget.get());
}

void GoalController::RunDestroy(const Modules& m, Goal& goal) {
  GameObject* target = ResolveTarget(goal.goalTarget);
  if (!target) return;
  currentTargetPos = target->transform().position();
  const Health* health = target->GetComponent<Health>();
  // Only a Health that is present and no longer alive ends the chase. A target without that
  // component never counts as dead, and distToTarget plays no part here.
  if (health && !health->alive) {
    currentGoalName.clear();
    if (!goal.repeatingGoal) goal.goalComplete = true;
    Arrive(goal.onTargetReached, target);
    // Asked again: a receiver of the arrival messages may have removed the targeting.
    customTargetHeld_ = false;
    // Unlike ReleaseCustomTarget, this resets the strategy even if the goal never set a custom
    // target, as when the target was already dead at the first run.
    if (TargetController* targeting = performanceCache_ ? performanceCache_->targetMod.get() : nullptr)
      targeting->ResetTargetStrategyToOriginal();
    return;
  }
  Approach(m, currentTargetPos);
  FaceGoalTarget(m, currentTargetPos);
  if (!m.target) {
    WarnMissing(targetWarned_, "TARGET CONTROLLER", "Destroy goals only walk to their target.");
    return;
  }
  // Set again on each run of the chase. The flag raised after it is what makes ReleaseCustomTarget
  // act when the goal is cleared or replaced.
  m.target->SetCustomTarget(target);
  customTargetHeld_ = true;
}

void GoalController::RunFind(const Modules& m, Goal& goal) {
  if (goal.goalTarget.tag.empty()) {
    if (!emptyTagWarned_)
      LogWarning(kTag, "Find goal '" + goal.name + "' of " + gameObject().name + " has no tag to look for.");
    emptyTagWarned_ = true;
    return;
  }
  GameObject* target = NearestTagged(goal.goalTarget.tag);
  if (!target) return;
  currentTargetPos = target->transform().position();
  if (platform::Vec3::Distance(transform().position(), currentTargetPos) > goal.distToTarget) {
    // Arrival clears the name, so a repeating goal whose target has moved out of range has to put
    // it back.
    currentGoalName = goal.name;
    FaceGoalTarget(m, currentTargetPos);
    Approach(m, currentTargetPos);
    return;
  }
  currentGoalName.clear();
  // A repeating goal stays incomplete and performs its arrival again on each run within range. The
  // mark is set before Arrive, after which `goal` may dangle.
  if (!goal.repeatingGoal) goal.goalComplete = true;
  Arrive(goal.onTargetReached, target);
}

void GoalController::Arrive(OnTargetReached actions, GameObject* target) {
  // `actions` is a copy and the target is held by handle: an effect or a message receiver may
  // change the goal list or destroy the target at once.
  const platform::Ref<GameObject> targetRef = target;
  PlayGoalEffects(actions, target);
  // If an effect destroyed the target, the handle gives null and ApplyGoalReachedActions returns
  // at once, so the messages and the needs are dropped too.
  ApplyGoalReachedActions(actions, targetRef.get());
}

void GoalController::PlayGoalEffects(const OnTargetReached& r, GameObject* target) {
  // Without a target even the agent's own effect is skipped.
  if (!target) return;
  if (r.triggerEffectsBuilderTarget && !r.effectNameTarget.empty())
    if (EffectsBuilder* builder = target->GetComponent<EffectsBuilder>()) builder->Play(r.effectNameTarget);
  if (r.triggerEffectsBuilderSelf && performanceCache_) performanceCache_->PlayEffect(r.effectNameSelf);
}

void GoalController::ApplyGoalReachedActions(const OnTargetReached& r, GameObject* target) {
  if (!target) return;
  // Held by handle: a receiver of the first message may destroy the target at once.
  const platform::Ref<GameObject> targetRef = target;
  if (r.triggerCustomFunctionTarget && !r.customFunctionOnTarget.empty())
    targetRef->SendMessage(r.customFunctionOnTarget);
  if (r.triggerCustomFunctionSelf && !r.customFunctionOnSelf.empty()) gameObject().SendMessage(r.customFunctionOnSelf);
  if (!r.addToNeeds.empty())
    if (EmotionController* emotion = OwnEmotions())
      for (const AddToNeed& add : r.addToNeeds)
        if (!add.varName.empty()) emotion->IncreaseNeed(add.varName, add.addValue);
  // Comes last, so that messages and needs are handled while the target still exists. The handle
  // is tested again because a receiver may already have destroyed it.
  if (r.destroyTargetObject && targetRef) platform::Object::Destroy(targetRef.get());
}

}  // namespace vandrel
