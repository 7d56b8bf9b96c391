/*
 * Chooses the agent's target on a timer and derives from it the aim point, the distance and the
 * attack flags. Start fetches the cache and saves the original settings; two seconds after
 * enabling, DelayStart sets up the pick timer and, if flag names are authored, the strategy timer.
 * Each pick reads the sight memory of Awareness, ranks it by targetStrategy, then updates the aim
 * point before the flags that depend on it. CheckStrategyFlags, SetCustomTarget and the reset only
 * change the strategy, which takes effect at a later pick.
 */
#include "agents/sense/target_controller.h"

#include <cmath>
#include <limits>
#include <vector>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/physics/physics.h"

namespace vandrel {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDelayStart = 2.0f;
constexpr float kFlagCheckInterval = 0.5f;
// Bounds the rays cast for one aim point, so the walk ends even when the target is never hit.
constexpr int kEdgeAttempts = 10;
constexpr float kEdgeRayDuration = 3.0f;
// Must equal the number of TargetStrategy values and of names in NameAt, because
// CheckStrategyFlags casts its loop index straight to the enum.
constexpr int kStrategyCount = 9;

// An object without vitals counts as living, so something that has no health can still be a
// target.
bool IsLiving(const GameObject& obj) {
  const AgentVitals* vitals = obj.GetComponent<AgentVitals>();
  return !vitals || vitals->IsAlive();
}

// One pass over the sight memory: `measure` gives a candidate's value (false: not eligible), and the
// strict `better` keeps the earlier entry on ties.
template <class Measure, class Better>
GameObject* BestCandidate(const std::vector<Ref<GameObject>>& list, float start, Measure measure, Better better) {
  // Null is returned when no candidate beats `start`. With a start of infinity, Less and distances
  // 12, 7 and 7, the second entry wins: 7 beats 12, and the third 7 does not beat it.
  GameObject* best = nullptr;
  float bestValue = start;
  for (const Ref<GameObject>& entry : list) {
    GameObject* candidate = entry.get();
    // An entry can outlive its object, so a null reference is skipped before anything is read from
    // it.
    if (!candidate || !IsLiving(*candidate)) continue;
    float value = 0.0f;
    if (!measure(*candidate, value) || !better(value, bestValue)) continue;
    best = candidate;
    bestValue = value;
  }
  return best;
}

// Measures of a candidate; false when it lacks the module the measure needs.
bool WeightOf(const GameObject& c, float& v) {
  const Identity* id = c.GetComponent<Identity>();
  if (id) v = id->pieceValueWeight;
  return id != nullptr;
}

bool HealthOf(const GameObject& c, float& v) {
  const AgentVitals* h = c.GetComponent<AgentVitals>();
  if (h) v = h->CurrentHealth();
  return h != nullptr;
}

bool PercentOf(const GameObject& c, float& v) {
  const AgentVitals* h = c.GetComponent<AgentVitals>();
  if (h) v = h->GetHealthPercentage();
  return h != nullptr;
}

bool Less(float a, float b) { return a < b; }
bool Greater(float a, float b) { return a > b; }
// Passes over values of zero or below, so they never win: of 0, 40 and 25, the pick is 25.
bool PositiveLess(float a, float b) { return a > 0.0f && a < b; }

}  // namespace

bool TargetController::ActivateStrategyOnFlag::AllBlank() const {
  for (int i = 0; i < kStrategyCount; ++i)
    if (!NameAt(i).empty()) return false;
  return true;
}

const std::string& TargetController::ActivateStrategyOnFlag::NameAt(int index) const {
  // The order must follow the TargetStrategy values: position 5 has to be the name that switches
  // to TargetLeastHealth.
  const std::string* names[kStrategyCount] = {
      &flagTargetNearest,     &flagTargetClass,        &flagTargetMostWeight,
      &flagTargetLeastWeight, &flagTargetMostHealth,   &flagTargetLeastHealth,
      &flagTargetMostInjured, &flagTargetLeastInjured, &flagTargetCustomObject,
  };
  return *names[index];
}

void TargetController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DelayStart", &TargetController::DelayStart);
  table.Bind("PickTarget", &TargetController::PickTarget);
  table.Bind("CheckStrategyFlags", &TargetController::CheckStrategyFlags);
  table.Bind("SetCustomTarget", &TargetController::SetCustomTarget);
  table.Bind("ResetTargetStrategyToOriginal", &TargetController::ResetTargetStrategyToOriginal);
  table.Bind("ResetSettingReleaseTargetOutOfRange", &TargetController::ResetSettingReleaseTargetOutOfRange);
}

void TargetController::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.targetMod, this, PerformanceCache::Switched::Targeting);
}

void TargetController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  // SetCustomTarget may have run before this and already saved the strategy it replaced. Saving
  // again here would record TargetCustomObject as the original, and the reset would then have
  // nothing to go back to.
  if (!originalStrategySaved_) originalStrategy_ = targetStrategy;
  originalStrategySaved_ = true;
  originalReleaseTargetWhenOutOfRange_ = releaseTargetWhenOutOfRange;
}

// DelayStart needs the cache that Start fetches, so the timers are not set up directly here.
void TargetController::OnEnable() { Invoke("DelayStart", kDelayStart); }

void TargetController::OnDrawGizmosSelected() {
  platform::Gizmos::color = editorColor;
  const Vector3 centre = transform().position();
  if (enableMeleeCombat && meleeRange != 0.0f) platform::Gizmos::DrawWireSphere(centre, meleeRange);
  if (enableRangedCombat && shootRange != 0.0f) platform::Gizmos::DrawWireSphere(centre, shootRange);
}

Awareness* TargetController::AwarenessModule() const {
  return performanceCache_ ? performanceCache_->awareMod.get() : nullptr;
}

void TargetController::DelayStart() {
  // With custom target code no pick timer is started, so the aim point, distance and attack flags
  // are not refreshed by it either; a script that writes currentTarget has to account for that.
  if (!useCustomTargetCode) {
    if (const Awareness* awareness = AwarenessModule()) {
      InvokeRepeating("PickTarget", awareness->updateTime, awareness->updateTime);
    } else {
      LogWarning("Target Controller", "Your AI needs an 'AWARENESS' component! :: " + gameObject().name);
    }
  }
  // The strategy flags do not depend on the pick timer: they are set up even with custom target
  // code or without Awareness.
  if (activateStrategyOnFlag.AllBlank()) return;
  if (!performanceCache_ || !performanceCache_->mind()) {
    LogWarning("Target Controller", "Strategy flags need a 'BRAIN' component! :: " + gameObject().name);
    return;
  }
  InvokeRepeating("CheckStrategyFlags", kFlagCheckInterval, kFlagCheckInterval);
}

void TargetController::PickTarget() {
  // With release off, a new choice is made only when there is no current target; otherwise every
  // pick chooses afresh and may switch targets.
  if (releaseTargetWhenOutOfRange || !currentTarget) {
    if (targetStrategy == TargetStrategy::TargetCustomObject) {
      currentTarget = ChooseCustomObject();
      // A missing or dead custom object changes the strategy for good, not just for this pick. The
      // current pick ends without a target, and the next one searches for the nearest.
      if (!currentTarget) targetStrategy = TargetStrategy::TargetNearest;
    } else {
      currentTarget = ChooseTarget();
    }
  }
  // Matters for a held target only, since a fresh choice has already passed IsLiving. Clearing the
  // reference lets the next pick choose a successor.
  if (!releaseTargetWhenOutOfRange && currentTarget && !IsLiving(*currentTarget)) currentTarget.reset();
  // Refreshed for a held target too, so distance and flags follow a moving target.
  UpdateAimPoint();
  // Must follow UpdateAimPoint, because the distance is measured to currentTargetPoint.
  UpdateAbilityFlags();
}

GameObject* TargetController::ChooseCustomObject() const {
  GameObject* custom = targetThisObject.get();
  return custom && IsLiving(*custom) ? custom : nullptr;
}

GameObject* TargetController::ChooseTarget() const {
  const Awareness* awareness = AwarenessModule();
  if (!awareness) return nullptr;
  const std::vector<Ref<GameObject>>& seen = awareness->lastSightedEnemyList;
  const Vector3 self = transform().position();
  auto distance = [&](const GameObject& c, float& v) {
    v = platform::Vec3::Distance(self, c.transform().position());
    return true;
  };
  auto ofClass = [&](const GameObject& c, float& v) {
    const Identity* id = c.GetComponent<Identity>();
    if (!id || id->charClass != targetThisClass) return false;
    // Squared distance ranks candidates just as distance does and needs no square root: 3 and 4
    // units become 9 and 16, and the nearer one still wins.
    v = platform::Vec3::SqrMagnitude(c.transform().position() - self);
    return true;
  };
  switch (targetStrategy) {
    case TargetStrategy::TargetNearest: return BestCandidate(seen, kInfinity, distance, Less);
    case TargetStrategy::TargetClass: return BestCandidate(seen, kInfinity, ofClass, Less);
    // The start value is also a limit: a weight of -5 or less is never picked here, nor one of 5
    // or more by the least-weight strategy below.
    case TargetStrategy::TargetMostWeight: return BestCandidate(seen, -5.0f, WeightOf, Greater);
    case TargetStrategy::TargetLeastWeight: return BestCandidate(seen, 5.0f, WeightOf, Less);
    case TargetStrategy::TargetMostHealth: return BestCandidate(seen, -kInfinity, HealthOf, Greater);
    case TargetStrategy::TargetLeastHealth: return BestCandidate(seen, kInfinity, HealthOf, PositiveLess);
    case TargetStrategy::TargetMostInjured: return BestCandidate(seen, -kInfinity, PercentOf, Greater);
    case TargetStrategy::TargetLeastInjured: return BestCandidate(seen, kInfinity, PercentOf, PositiveLess);
    case TargetStrategy::TargetCustomObject: return ChooseCustomObject();
  }
  return nullptr;
}

void TargetController::UpdateAimPoint() {
  const GameObject* target = currentTarget.get();
  // Without a target the last aim point stays in place, so currentTargetPoint means something only
  // together with currentTarget.
  if (!target) return;
  if (targetPositionMode == TargetPositionMode::EdgePosition) {
    currentTargetPoint = FindEdgePoint(*target);
    return;
  }
  currentTargetPoint = target->transform().position();
}

// Walks a ray from the eye toward the target; whatever stands in the way becomes the next origin,
// so the point found is on the target's near surface when a few obstacles sit in between.
Vector3 TargetController::FindEdgePoint(const GameObject& target) const {
  const Awareness* awareness = AwarenessModule();
  Vector3 origin = awareness ? awareness->ScannerTransform().position() : transform().position();
  const Vector3 aim = target.transform().position();
  for (int attempt = 0; attempt < kEdgeAttempts; ++attempt) {
    platform::Debug::DrawLine(origin, aim, platform::Color::green(), kEdgeRayDuration);
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(origin, aim - origin, hit)) continue;
    if (hit.transform == &target.transform()) return hit.point;
    if (hit.transform) origin = hit.transform->position();
  }
  // When no ray reached the target within the allowed attempts, its own position serves, the same
  // point that CenterPosition uses.
  return aim;
}

bool TargetController::WithinFireAngle(const GameObject& target) const {
  const Vector3 toTarget = target.transform().position() - transform().position();
  // The angle between two directions has no sign, so fireAngle reaches to either side of forward:
  // 45 covers a cone 90 degrees wide, and 180 accepts every direction.
  return platform::Vec3::Angle(transform().forward(), toTarget) <= fireAngle;
}

void TargetController::UpdateAbilityFlags() {
  // Cleared first, so that a lost or dead target leaves both flags off. distanceToTarget is not
  // reset and keeps its last measured value.
  canMeleeAttack = false;
  canRangedAttack = false;
  const GameObject* target = currentTarget.get();
  if (target && IsLiving(*target)) {
    distanceToTarget = platform::Vec3::Distance(transform().position(), currentTargetPoint);
    const bool inAngle = WithinFireAngle(*target);
    // Melee is tested first, so at most one flag is set. With both attacks enabled, ranges 2 and
    // 30 and the angle met, a distance of 1.5 gives melee, 10 gives ranged and 31 neither. With
    // melee disabled, 1.5 gives ranged.
    if (distanceToTarget <= meleeRange && enableMeleeCombat && inAngle) {
      canMeleeAttack = true;
    } else if (distanceToTarget <= shootRange && enableRangedCombat && inAngle) {
      canRangedAttack = true;
    }
  }
  if (!enableRangedCombat) canRangedAttack = false;
  if (!enableMeleeCombat) canMeleeAttack = false;
}

void TargetController::CheckStrategyFlags() {
  AgentMind* brain = performanceCache_ ? performanceCache_->mind() : nullptr;
  if (!brain) return;
  // The first raised flag in strategy order wins: if those for 2 and 5 are both on, strategy 2 is
  // set. When none is on the strategy stays as it is; lowering a flag does not restore the earlier
  // one.
  for (int i = 0; i < kStrategyCount; ++i) {
    const std::string& name = activateStrategyOnFlag.NameAt(i);
    if (name.empty() || !brain->GetFlag(name)) continue;
    targetStrategy = static_cast<TargetStrategy>(i);
    return;
  }
}

void TargetController::SetCustomTarget(GameObject* object) {
  targetThisObject = object;
  // Only a change from another strategy saves the original. If TargetNearest is followed by two
  // custom targets in a row, the second call leaves TargetNearest saved. While release is off, a
  // living current target is still kept, so the new object has to wait until that one is gone.
  if (targetStrategy != TargetStrategy::TargetCustomObject) {
    originalStrategy_ = targetStrategy;
    originalStrategySaved_ = true;
  }
  targetStrategy = TargetStrategy::TargetCustomObject;
}

void TargetController::ResetTargetStrategyToOriginal() { targetStrategy = originalStrategy_; }

void TargetController::ResetSettingReleaseTargetOutOfRange() {
  releaseTargetWhenOutOfRange = originalReleaseTargetWhenOutOfRange_;
}

void TargetController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Target Controller")
      .Number("shootRange", &TargetController::shootRange)
      .Number("fireAngle", &TargetController::fireAngle)
      .Number("meleeRange", &TargetController::meleeRange)
      .Choice("targetPositionMode", &TargetController::targetPositionMode, 2)
      .Choice("targetStrategy", &TargetController::targetStrategy, 9);
}

}  // namespace vandrel
