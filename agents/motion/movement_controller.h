#pragma once
// Moves the agent toward destinations.

#include "agents/core/base.h"

namespace vandrel {

class MovementController : public Base {
 public:
};

}  // namespace vandrel
