#pragma once
// Pre-generated inactive copies of authored objects.

#include "agents/core/base.h"

namespace vandrel {

class ObjectPool : public Base {
 public:
};

}  // namespace vandrel
