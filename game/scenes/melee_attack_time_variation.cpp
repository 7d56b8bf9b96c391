/*
 * Start stores the module's interval once and schedules a repeating call by name. RandomAttackTime
 * derives its result from that stored value, not from the current one, so changes do not add up.
 */
#include "game/scenes/melee_attack_time_variation.h"

#include <algorithm>

#include "agents/combat/melee_attack_basic.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace game {

namespace {
constexpr float kInterval = 2.0f;  // seconds between changes, also before the first
constexpr int kLowestStep = -2;    // whole seconds added, from kLowestStep to kHighestStep
constexpr int kHighestStep = 1;
constexpr float kShortest = 1.5f;  // seconds
constexpr float kLongest = 4.0f;
}  // namespace

void MeleeAttackTimeVariation::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  // This name must equal the string passed to InvokeRepeating in Start.
  table.Bind("RandomAttackTime", &MeleeAttackTimeVariation::RandomAttackTime);
}

void MeleeAttackTimeVariation::Start() {
  meleeController_ = GetComponent<vandrel::MeleeAttackBasic>();
  if (!meleeController_) return;
  originalAttackTime_ = meleeController_->timeBetweenAttacks;
  InvokeRepeating("RandomAttackTime", kInterval, kInterval);
}

void MeleeAttackTimeVariation::RandomAttackTime() {
  vandrel::MeleeAttackBasic* melee = meleeController_.get();
  if (!melee || !melee->enabled()) {
    CancelInvoke();
    SetEnabled(false);
    return;
  }
  const int step = platform::Random::Range(kLowestStep, kHighestStep + 1);  // the upper end is excluded
  // With an original interval of 1.0 s, a step of -2 gives -1 and is raised to 1.5; with 3.5 s, a
  // step of +1 gives 4.5 and is cut to 4.
  melee->timeBetweenAttacks = std::clamp(originalAttackTime_ + static_cast<float>(step), kShortest, kLongest);
}

}  // namespace game
