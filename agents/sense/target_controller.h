#pragma once
// Holds the agent's current target. At the awareness interval it picks one from the sight memory
// by the current strategy, finds the point to aim at, measures the distance to it and sets the
// melee and ranged ability flags that the brain and the attack modules read.

#include <string>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}

namespace vandrel {

class PerformanceCache;
class Awareness;

enum class TargetStrategy : int {
  TargetNearest = 0,
  TargetClass = 1,
  TargetMostWeight = 2,
  TargetLeastWeight = 3,
  TargetMostHealth = 4,
  TargetLeastHealth = 5,
  TargetMostInjured = 6,
  TargetLeastInjured = 7,
  TargetCustomObject = 8,
};

class TargetController : public Base, public AgentTargeting {
 public:
  enum class TargetPositionMode : int { CenterPosition = 0, EdgePosition = 1 };

  // One brain flag name per strategy, in strategy order; empty: that strategy is not switched to.
  struct ActivateStrategyOnFlag {
    std::string flagTargetNearest;
    std::string flagTargetClass;
    std::string flagTargetMostWeight;
    std::string flagTargetLeastWeight;
    std::string flagTargetMostHealth;
    std::string flagTargetLeastHealth;
    std::string flagTargetMostInjured;
    std::string flagTargetLeastInjured;
    std::string flagTargetCustomObject;

    bool AllBlank() const;
    // The name for strategy `index` (0 to 8).
    const std::string& NameAt(int index) const;
  };

  // Authored settings.
  platform::Color editorColor = platform::Color::red();
  TargetPositionMode targetPositionMode = TargetPositionMode::CenterPosition;
  TargetStrategy targetStrategy = TargetStrategy::TargetNearest;  // also changed at run time
  // Re-pick at every pick; when off, a living target is kept. The brain switches it off while it
  // circles a target and restores it through ResetSettingReleaseTargetOutOfRange.
  bool releaseTargetWhenOutOfRange = true;
  bool enableRangedCombat = false;
  float shootRange = 30.0f;  // world units
  float fireAngle = 180.0f;  // degrees from the agent's forward, for both attacks
  bool enableMeleeCombat = false;
  float meleeRange = 2.0f;                               // world units
  std::string targetThisClass;                           // class sought by TargetClass
  platform::Ref<platform::GameObject> targetThisObject;  // object sought by TargetCustomObject
  ActivateStrategyOnFlag activateStrategyOnFlag;
  bool useCustomTargetCode = false;      // no automatic picking; scripts write `currentTarget`
  std::string myPickTargetFunctionName;  // authored; read by no operation

  // Runtime state, read directly by other modules.
  platform::Ref<platform::GameObject> currentTarget;
  platform::Vector3 currentTargetPoint{0.0f};  // aim point on the target
  bool canRangedAttack = false;
  bool canMeleeAttack = false;
  float distanceToTarget = 0.0f;  // to `currentTargetPoint`, at the last pick with a living target

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Start() override;
  platform::GameObject* CurrentTarget() const override { return currentTarget.get(); }
  platform::Vector3 CurrentTargetPoint() const override { return currentTargetPoint; }
  bool CanRangedAttack() const override { return canRangedAttack; }
  bool CanMeleeAttack() const override { return canMeleeAttack; }
  void OnEnable() override;
  void OnDrawGizmosSelected() override;

  // Scheduled by name.
  void DelayStart();
  void PickTarget();  // one pick
  void CheckStrategyFlags();

  // Targets `object` by the custom-object strategy; the strategy in force before the first such
  // call is kept for ResetTargetStrategyToOriginal.
  void SetCustomTarget(platform::GameObject* object);
  void ResetTargetStrategyToOriginal();
  void ResetSettingReleaseTargetOutOfRange();

 public:
  void CheckAuthoredSettings() override;

 private:
  platform::GameObject* ChooseTarget() const;
  platform::GameObject* ChooseCustomObject() const;
  Awareness* AwarenessModule() const;
  void UpdateAimPoint();
  platform::Vector3 FindEdgePoint(const platform::GameObject& target) const;
  void UpdateAbilityFlags();
  bool WithinFireAngle(const platform::GameObject& target) const;

  platform::Ref<PerformanceCache> performanceCache_;
  TargetStrategy originalStrategy_ = TargetStrategy::TargetNearest;
  bool originalStrategySaved_ = false;  // a custom target set before the first run keeps its original
  // The authored release setting, saved once at the first run, before the brain can change it.
  bool originalReleaseTargetWhenOutOfRange_ = true;
};

}  // namespace vandrel
