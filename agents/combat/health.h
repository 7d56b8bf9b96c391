#pragma once
// The agent's health, shield and armor.

#include "agents/core/base.h"

namespace vandrel {

class Health : public Base {
 public:
};

}  // namespace vandrel
