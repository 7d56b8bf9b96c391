#pragma once
// The agent's senses: sight scans, sight memory, allies and noise alerts.

#include "agents/core/base.h"

namespace vandrel {

class Awareness : public Base {
 public:
};

}  // namespace vandrel
