#pragma once
// Roams around the agent's start.

#include "agents/core/base.h"

namespace vandrel {

class WanderController : public Base {
 public:
};

}  // namespace vandrel
