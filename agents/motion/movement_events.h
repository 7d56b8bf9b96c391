#pragma once
// The authored path hook of the Custom pathfinding method: authors derive from it and answer
// whether the agent may drive to a point.

#include "agents/core/base.h"
#include "platform/math/vector.h"

namespace vandrel {

class MovementEvents : public Base {
 public:
  // Whether a way to `point` exists. The base version always answers true.
  virtual bool DoesPathExist(platform::Vector3 point);
};

}  // namespace vandrel
