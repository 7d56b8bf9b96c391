#pragma once
// Finds and takes cover.

#include "agents/core/base.h"

namespace vandrel {

class CoverController : public Base {
 public:
};

}  // namespace vandrel
