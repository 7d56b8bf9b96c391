#pragma once
// Named effects played on the agent.

#include "agents/core/base.h"

namespace vandrel {

class EffectsBuilder : public Base {
 public:
};

}  // namespace vandrel
