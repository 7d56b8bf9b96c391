#pragma once
// Removes its object a fixed time after the component first runs (spent effects, shells).

#include "agents/core/base.h"

namespace vandrel {

class TimedAutoDestroy : public Base {
 public:
  float destroyTime = 5.0f;  // seconds of scaled time after the first run

  void Start() override;
};

}  // namespace vandrel
