#pragma once
// One waypoint of a patrol route, drawn in the editor; its look is written by the route's visualizer.

#include "agents/core/base.h"
#include "platform/math/color.h"

namespace vandrel {

class Waypoint : public Base {
 public:
  platform::Color color{0.0f, 0.0f, 1.0f, 0.5f};
  float waypointSize = 2.0f;

  void OnDrawGizmos() override;
};

}  // namespace vandrel
