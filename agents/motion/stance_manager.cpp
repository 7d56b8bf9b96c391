#include "agents/motion/stance_manager.h"

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/capsule_collider.h"

namespace vandrel {

void StanceManager::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  if (setInitial && !initialStanceName.empty()) ActivateStance(initialStanceName);
}

int StanceManager::FindStanceIndex(std::string_view name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < stances.size(); ++i)
    if (stances[i].name == name) return static_cast<int>(i);
  return -1;
}

void StanceManager::SetBool(const std::string& name, bool value) const {
  // An empty bool name is no parameter: nothing to write and nothing to warn about.
  if (name.empty() || !performanceCache_ || !performanceCache_->avatar) return;
  performanceCache_->avatar->SetBool(name, value);
}

void StanceManager::ActivateStance(std::string_view name) {
  const int i = FindStanceIndex(name);
  if (i < 0) return;
  const Stance stance = stances[static_cast<size_t>(i)];  // a copy: the table may change under a call
  if (!stance.keepOtherBoolsEnabled)
    for (size_t j = 0; j < stances.size(); ++j)
      if (static_cast<int>(j) != i) SetBool(stances[j].animBoolName, false);
  SetBool(stance.animBoolName, true);

  if (name != currentStanceName_) {
    PerformanceCache* pc = performanceCache_.get();
    if (stance.changeColliderSettings && pc && pc->capCollider) {
      pc->capCollider->height = stance.colliderHeight;
      pc->capCollider->radius = stance.colliderRadius;
      pc->capCollider->center = stance.colliderCenter;
    }
    MovementController* move = pc ? pc->moveMod.get() : nullptr;
    if (move) {
      // In this order, so that a multiplier beats a revert, which beats a new speed.
      if (stance.changeSpeed) move->SetNewTopSpeed(stance.newMaxSpeed);
      if (stance.revertMoveSpeed) move->ResetTopSpeed();
      if (stance.multiplySpeed) move->SetTopSpeedMultiplier(stance.speedMultiplier);
    }
  }
  currentStanceName_ = std::string(name);
}

}  // namespace vandrel
