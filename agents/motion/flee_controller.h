#pragma once
// Runs away from threats.

#include "agents/core/base.h"

namespace vandrel {

class FleeController : public Base {
 public:
};

}  // namespace vandrel
