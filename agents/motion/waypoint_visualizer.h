#pragma once
// Sits on a patrol route's object: builds the route (one waypoint child at a time), gives every
// waypoint its look and draws the route in the editor.

#include "agents/core/base.h"
#include "platform/math/color.h"

namespace vandrel {

class WaypointVisualizer : public Base {
 public:
  bool hideAllInEditor = false;
  bool showWaypointNodes = true;  // a cube at each waypoint
  bool showRouteInEditor = true;  // with drawAsLoop: lines between the waypoints
  bool zoomWaypoints = false;     // cubes 1.5 x waypointSize wide and deep, 200 x waypointSize tall
  bool drawAsLoop = true;         // clear: no route line at all
  float waypointSize = 2.0f;      // world units
  platform::Color color{0.0f, 0.0f, 1.0f, 0.5f};

  // Editor tool: a new last waypoint "Waypoint" at the route object's own place, with this look.
  void AddWaypoint();
  // Editor tool: gives every child a Waypoint (when it has none) with this look.
  void UpdateWaypointSettings();
  void OnDrawGizmos() override;

  int NodeCount() const { return nodeCount; }  // the child count at the last drawing

 private:
  int nodeCount = 0;
};

}  // namespace vandrel
