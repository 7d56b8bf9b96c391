#pragma once
// Bends the agent's bones toward an aim target.

#include "agents/core/base.h"

namespace vandrel {

class ProceduralAnimator : public Base {
 public:
};

}  // namespace vandrel
