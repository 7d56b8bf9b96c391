#pragma once
// Walks patrol routes.

#include "agents/core/base.h"

namespace vandrel {

class PatrolController : public Base {
 public:
};

}  // namespace vandrel
