#pragma once
// One waypoint of a patrol route: an editor aid that carries the look its route's visualizer gives it.

#include "agents/core/base.h"
#include "platform/math/color.h"

namespace vandrel {

class Waypoint : public Base {
 public:
  platform::Color color{0.0f, 0.0f, 1.0f, 0.5f};  // written by the route's visualizer
  float waypointSize = 2.0f;                      // world units; written by the route's visualizer

  // A solid yellow sphere of radius 0.5 at the waypoint (its own colour and size are not used).
  void OnDrawGizmos() override;
};

}  // namespace vandrel
