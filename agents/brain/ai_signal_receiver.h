#pragma once
// The agent's signal mailbox.

#include "agents/core/base.h"

namespace vandrel {

class AISignalReceiver : public Base {
 public:
};

}  // namespace vandrel
