#pragma once
// Picks the agent's current target from what it has seen.

#include "agents/core/base.h"

namespace vandrel {

class TargetController : public Base {
 public:
};

}  // namespace vandrel
