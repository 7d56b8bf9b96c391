#pragma once
// Editor aid on a patrol route object: adds waypoints as its children, gives them one look, and
// draws the route as cubes joined by lines.

#include "agents/core/base.h"
#include "platform/math/color.h"

namespace vandrel {

class WaypointVisualizer : public Base {
 public:
  bool hideAllInEditor = false;
  bool showWaypointNodes = true;  // a cube per waypoint
  bool showRouteInEditor = true;  // lines between waypoints (only together with drawAsLoop)
  bool zoomWaypoints = false;     // tall cubes, 1.5 x wide and 200 x tall, to find waypoints from afar
  bool drawAsLoop = true;         // without it no route line is drawn at all
  float waypointSize = 2.0f;
  platform::Color color{0.0f, 0.0f, 1.0f, 0.5f};

  // Appends a child "Waypoint" at the route's origin with a Waypoint of this look.
  void AddWaypoint();
  // Gives every child a Waypoint (adding one where missing) of this look.
  void UpdateWaypointSettings();
  void OnDrawGizmos() override;

  int NodeCount() const { return nodeCount; }

 private:
  int nodeCount = 0;  // the child count at the last drawing
};

}  // namespace vandrel
