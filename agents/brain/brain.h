#pragma once
// The agent's brain: condition groups evaluated on a schedule, decisions dispatched to the modules.

#include "agents/core/base.h"

namespace vandrel {

class Brain : public Base {
 public:
};

}  // namespace vandrel
