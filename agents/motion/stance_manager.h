#pragma once
// Switches the agent's stances.

#include "agents/core/base.h"

namespace vandrel {

class StanceManager : public Base {
 public:
};

}  // namespace vandrel
