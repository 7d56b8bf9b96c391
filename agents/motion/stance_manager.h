#pragma once
// The agent's named stances (standing, crouching, prone, or whatever the author lists). Activating one
// switches the animator's stance bools and can resize the capsule and change the top speed.
// Condition groups activate stances by name through the brain.

#include <string>
#include <string_view>
#include <vector>

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace vandrel {

class StanceManager : public Base {
 public:
  struct Stance {
    std::string name;                    // matched exactly; empty matches nothing
    std::string animBoolName;            // animator bool set on activation; empty: none
    bool keepOtherBoolsEnabled = false;  // clear: the other stances' bools are switched off first
    bool changeColliderSettings = false;
    float colliderHeight = 0.0f;
    float colliderRadius = 0.0f;
    platform::Vector3 colliderCenter{0.0f};
    bool changeSpeed = false;
    float newMaxSpeed = 0.0f;
    bool revertMoveSpeed = false;  // back to the saved top speed
    bool multiplySpeed = false;    // the saved top speed times speedMultiplier
    float speedMultiplier = 0.0f;
  };

  std::vector<Stance> stances;  // searched in order: the first of two equal names wins
  bool setInitial = false;
  std::string initialStanceName;

  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.stance, this); }
  // After the module cache, so the initial stance finds the animator, capsule and movement filled.
  int ExecutionOrder() const override { return -50; }
  void Start() override;
  // Activates the first stance named `name`; an unknown name does nothing.
  void ActivateStance(std::string_view name);
  const std::string& currentStanceName() const { return currentStanceName_; }

 private:
  int FindStanceIndex(std::string_view name) const;
  void SetBool(const std::string& name, bool value) const;

  platform::Ref<PerformanceCache> performanceCache_;
  std::string currentStanceName_;
};

}  // namespace vandrel
