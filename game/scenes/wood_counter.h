#pragma once
// A label counting the wood gathered: each AddWood adds one chop's worth.

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace game {

class WoodCounter : public platform::Behaviour {
 public:
  platform::Ref<platform::Text> woodCounter;  // the label; may be empty: the total is still kept
  int32_t woodToAddPerChop = 5;

  void BindCalls(platform::CallTable& table) override;
  // Adds one chop and shows "TOTAL WOOD GATHERED: " and the total.
  void AddWood();
  int32_t totalWoodGathered() const { return totalWoodGathered_; }

 private:
  int32_t totalWoodGathered_ = 0;
};

}  // namespace game
