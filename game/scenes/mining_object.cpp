#include "game/scenes/mining_object.h"

#include <algorithm>

#include "agents/effects/effects_builder.h"
#include "platform/core/game_object.h"

namespace game {

void MiningObject::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Subtract", &MiningObject::Subtract);
}

void MiningObject::Start() { ebx_ = GetComponent<vandrel::EffectsBuilder>(); }

void MiningObject::Subtract() {
  // Worked in 64 bits so that an extreme authored deduction cannot overflow; the result never rises
  // above what was left.
  const int64_t left = static_cast<int64_t>(totalAmount) - deductAmount;
  totalAmount = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(left, totalAmount)));
  if (totalAmount > 0) return;
  if (destroyIfEmpty) platform::Object::Destroy(&gameObject());
  if (playEffectWhenDepleted && ebx_ && !effectsBuilderName.empty()) ebx_->Play(effectsBuilderName);
}

}  // namespace game
