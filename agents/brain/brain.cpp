/*
 * Brings the brain into operation and offers the calls by which scripts steer it: freezing,
 * editing groups by name, flags and the label. Start-up is a chain of named timers: OnEnable
 * schedules DelayStart, which schedules InitCheckConditions, which marks the conditions ready and,
 * for a NonVehicle agent, starts the repeating RunBrain. A Vehicle agent calls RunBrain from
 * FixedUpdate instead. The module cache is the link to the rest of the agent, so a brain that
 * finds none by Start switches itself off.
 */
#include "agents/brain/brain.h"

#include <string>

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/global_flags.h"
#include "agents/combat/health.h"
#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"

namespace vandrel {

namespace {
constexpr float kDelayStart = 0.1f;          // seconds after enabling
constexpr float kInitCheckDelay = 1.5f;      // seconds after DelayStart
constexpr float kFirstTargetUpdate = 2.0f;   // seconds after enabling
constexpr float kChaseCheckInterval = 3.0f;  // first call and repeat, seconds
}  // namespace

// Timers refer to these steps by string, so each name must match the one given to Invoke or
// InvokeRepeating; renaming a method means changing both places.
void Brain::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("RunBrain", &Brain::RunBrain);
  table.Bind("DelayStart", &Brain::DelayStart);
  table.Bind("InitCheckConditions", &Brain::InitCheckConditions);
  table.Bind("UpdateTargetPosition", &Brain::UpdateTargetPosition);
  table.Bind("CheckChaseTarget", &Brain::CheckChaseTarget);
  table.Bind("StartWanderIdle", &Brain::StartWanderIdle);
  table.Bind("ResetWanderIdle", &Brain::ResetWanderIdle);
  table.Bind("ResetPatrolIdle", &Brain::ResetPatrolIdle);
}

void Brain::RegisterWith(PerformanceCache& modules) { PerformanceCache::Claim(modules.brain, this); }

void Brain::Awake() {
  cache = GetComponent<PerformanceCache>();
  // A copy made while the original was mid-run (an agent instantiating itself from a group's
  // message) must not inherit that run.
  running_ = false;
  // A copied brain would still point at the original's groups through these two, because only the
  // aiActions list clones its groups. Keeping them would tie the copy to groups it does not run.
  walkingGroup_.reset();
  dropGroups_.clear();
}

// The cache may be added after the brain while the agent is being assembled, so the brain only gives
// up at its first run.
void Brain::Start() { FindCacheOrSwitchOff(); }

bool Brain::FindCacheOrSwitchOff() {
  if (!cache) cache = GetComponent<PerformanceCache>();
  if (cache) return true;
  LogWarning("Brain", gameObject().name + " has no PerformanceCache. The brain is disabled.");
  SetEnabled(false);
  return false;
}

// The started() test lets the first enabling pass without a cache, which may still be added before
// Start looks for it.
void Brain::OnEnable() {
  // A brain that switched itself off for a missing cache looks again when switched on again.
  if (started() && !FindCacheOrSwitchOff()) return;
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  ClearIdleFlags();
  Invoke("DelayStart", kDelayStart);
  InvokeRepeating("UpdateTargetPosition", kFirstTargetUpdate, targetUpdateInterval);
  // The first check comes after 3 seconds, then at 6, 9 and so on, whatever updateInterval is.
  InvokeRepeating("CheckChaseTarget", kChaseCheckInterval, kChaseCheckInterval);
}

void Brain::DelayStart() {
  ClearTickDecisions();
  Invoke("InitCheckConditions", kInitCheckDelay);
  // A camera found earlier is kept; the main camera is looked up again only when the reference is
  // empty.
  if (!labelCamera) labelCamera = platform::Camera::main();
  if (!triggerCollider) {
    // Kept across re-enabling: one trigger capsule per brain, however often it is switched on.
    platform::CapsuleCollider* capsule = gameObject().AddComponent<platform::CapsuleCollider>();
    capsule->isTrigger = true;
    triggerCollider = capsule;
  }
  WarnMissingModules();
}

void Brain::InitCheckConditions() {
  conditionsReady = true;
  // The first run comes one interval later. With the default of 2 seconds that is 0.1 + 1.5 + 2.0
  // = 3.6 seconds after enabling.
  if (processType == ProcessType::NonVehicle) InvokeRepeating("RunBrain", updateInterval, updateInterval);
}

void Brain::FixedUpdate() {
  if (processType == ProcessType::Vehicle) RunBrain();
}

// Without a cache nothing happens at all: even `pause` keeps its value. The same holds for the
// three methods below.
void Brain::Freeze() {
  if (!cache) return;
  cache->DisableAgent();
  pause = true;
  if (cache->avatar) cache->avatar->SetEnabled(false);
}

void Brain::Unfreeze() {
  if (!cache) return;
  cache->EnableAgent();
  pause = false;
  if (cache->avatar) cache->avatar->SetEnabled(true);
}

void Brain::FreezeAIOnly() {
  if (!cache) return;
  cache->DisableAgent();
  pause = true;
}

void Brain::UnfreezeAIOnly() {
  if (!cache) return;
  cache->EnableAgent();
  pause = false;
}

// The walk does not stop at the first match: with groups named A, B, A, the name A calls fn twice.
// Empty entries are skipped, and the not-found line is logged once per call, after the whole list.
// fn must not add or remove groups, since that would invalidate the loop's iterators.
template <class Fn>
void Brain::ForEachNamed(std::string_view name, Fn&& fn) {
  bool found = false;
  for (const std::shared_ptr<AIActions>& group : aiActions) {
    if (!group || group->Name != name) continue;
    fn(*group);
    found = true;
  }
  if (!found) LogGroupNotFound(name);
}

void Brain::LogGroupNotFound(std::string_view name) const {
  std::string text = "Your requested Condition Group Name [";
  text += name;
  text += "] was not found. Case sensitive. No actions taken.";
  Log2("Brain", text);
}

void Brain::EnableConditionGroup(std::string_view name) {
  ForEachNamed(name, [](AIActions& g) { g.DisableThisGroup = false; });
}

void Brain::DisableConditionGroup(std::string_view name) {
  ForEachNamed(name, [](AIActions& g) { g.DisableThisGroup = true; });
}

void Brain::EnableAllConditionGroups() {
  for (const std::shared_ptr<AIActions>& group : aiActions)
    if (group) group->DisableThisGroup = false;
}

void Brain::DisableAllConditionGroups() {
  for (const std::shared_ptr<AIActions>& group : aiActions)
    if (group) group->DisableThisGroup = true;
}

void Brain::SetConditionGroupMoveToObject(std::string_view name, platform::GameObject* object) {
  // Only the destination changes; the group's doMoveToObject switch stays as it was.
  ForEachNamed(name, [object](AIActions& g) { g.moveToActions.moveToThisObject = object; });
}

void Brain::SetConditionGroupMoveToVector3(std::string_view name, const platform::Vector3& vector) {
  // Capturing the vector by reference works because ForEachNamed calls the lambda before it
  // returns and does not store it.
  ForEachNamed(name, [&vector](AIActions& g) { g.moveToActions.specificPosition = vector; });
}

void Brain::SetConditionGroupRotateToVector3(std::string_view name, const platform::Vector3& vector) {
  ForEachNamed(name, [&vector](AIActions& g) { g.rotationActions.rotateTowardsThisVector = vector; });
}

void Brain::SetConditionGroupPrintToConsole(std::string_view name, bool on) {
  ForEachNamed(name, [on](AIActions& g) { g.showConsoleMessage.doPrintToConsole = on; });
}

AIActions& Brain::AddBlankAction() {
  if (aiActions.empty()) aiActions.reserve(1);
  aiActions.push_back(std::make_shared<AIActions>());
  // The list holds pointers, so this reference stays valid when later additions make the list
  // grow; it ends with the group itself, once no pointer holds it.
  return *aiActions.back();
}

void Brain::LogFlagNotFound(std::string_view name) const {
  std::string text = "Requested Flag name ' ";
  text += name;
  text += " ' not found! - Did you spell it right? Case sensitive.";
  Log2("Brain", text);
}

bool Brain::GetFlag(std::string_view name) {
  // False can mean an inactive flag or an unknown name; only the log line tells them apart.
  if (const Flags* f = FindFlag(flags, name)) return f->Active;
  LogFlagNotFound(name);
  return false;
}

// An unknown name is logged, not added: flags come into being in the `flags` list, not here.
void Brain::SetFlag(std::string_view name, bool value) {
  if (Flags* f = FindFlag(flags, name)) {
    f->Active = value;
    return;
  }
  LogFlagNotFound(name);
}

bool Brain::GetGlobalFlag(std::string_view name) {
  // Searched on every call: a scene may gain or lose its global flags at any time.
  if (GlobalFlags* global = platform::FindObjectOfType<GlobalFlags>()) return global->GetFlag(name);
  std::string text = "Requested Global Flag name ' ";
  text += name;
  text += " ' not found! - Did you spell it right? Case sensitive.";
  Log2("Brain", text);
  return false;
}

// Changes the single label's text without leaving multi-line mode, unlike ShowLabel, which also
// switches back to the single label.
void Brain::SetLabel(const std::string& text) { labelText = text; }

void Brain::ShowLabel(const std::string& text) {
  multiLabelMode = false;
  labelText = text;
}

void Brain::HideLabel() { labelText.clear(); }

void Brain::ShowMultiLabels(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  multiLabelMode = true;
  // LabelLines() hands out this very vector, so a caller may pass it back in; then only the mode
  // changes and the copy is skipped.
  if (&lines != &labelLines) labelLines = lines;
}

// Null stands both for an agent without a targeting module and for one that has no target now.
platform::GameObject* Brain::CurrentTarget() const {
  TargetController* targeting = Targeting();
  return targeting ? targeting->currentTarget.get() : nullptr;
}

platform::CapsuleCollider* Brain::TriggerCollider() const { return triggerCollider.get(); }

PerformanceCache* Brain::Cache() const { return cache.get(); }

// OnEnable calls this before it passes targetUpdateInterval to a timer, so an interval used there
// has been through the check.
void Brain::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Brain")
      .Number("updateInterval", &Brain::updateInterval)
      .Number("smallActionRadius", &Brain::smallActionRadius)
      .Number("targetUpdateInterval", &Brain::targetUpdateInterval)
      .Number("labelMaxDistance", &Brain::labelMaxDistance)
      .Number("labelMaxAngle", &Brain::labelMaxAngle)
      .Point("specificPosition", &Brain::specificPosition)
      .Choice("processType", &Brain::processType, 2);
}

}  // namespace vandrel
