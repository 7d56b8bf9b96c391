#include "game/scenes/wood_counter.h"

#include <string>

#include "platform/ui/text.h"

namespace game {

void WoodCounter::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("AddWood", &WoodCounter::AddWood);
}

void WoodCounter::AddWood() {
  // Wrapping arithmetic: a huge authored chop must not overflow into undefined behaviour.
  totalWoodGathered_ =
      static_cast<int32_t>(static_cast<uint32_t>(totalWoodGathered_) + static_cast<uint32_t>(woodToAddPerChop));
  if (woodCounter) woodCounter->text = "TOTAL WOOD GATHERED: " + std::to_string(totalWoodGathered_);
}

}  // namespace game
