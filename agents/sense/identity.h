#pragma once
// An agent's character information and faction.

#include "agents/core/base.h"

namespace vandrel {

class Identity : public Base {
 public:
};

}  // namespace vandrel
