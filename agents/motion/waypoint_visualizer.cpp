/*
 * The order of the children is the route: drawing joins each child to the one before it and keeps
 * no list of its own. Drawing uses the visualizer's current color and size, while existing
 * waypoints get changed values only through UpdateWaypointSettings.
 */
#include "agents/motion/waypoint_visualizer.h"

#include "agents/motion/waypoint.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"

namespace vandrel {

using platform::Gizmos;
using platform::Transform;
using platform::Vector3;

namespace {
constexpr float kZoomWidth = 1.5f;     // times waypointSize
constexpr float kZoomHeight = 200.0f;  // times waypointSize
}  // namespace

void WaypointVisualizer::AddWaypoint() {
  platform::GameObject* go = platform::GameObject::Create("Waypoint");
  go->transform().SetParent(&transform(), false);
  // Set after parenting, so zero means the route's origin, not the world's.
  go->transform().SetLocalPosition(Vector3(0.0f));
  go->transform().SetLocalRotation(platform::Quat::identity);
  auto* waypoint = go->AddComponent<Waypoint>();
  waypoint->color = color;
  waypoint->waypointSize = waypointSize;
}

void WaypointVisualizer::UpdateWaypointSettings() {
  for (Transform* child : transform().children()) {
    Waypoint* waypoint = child->gameObject().GetComponent<Waypoint>();
    if (!waypoint) waypoint = child->gameObject().AddComponent<Waypoint>();
    waypoint->color = color;
    waypoint->waypointSize = waypointSize;
  }
}

void WaypointVisualizer::OnDrawGizmos() {
  const std::vector<Transform*>& children = transform().children();
  // Stored before the early return, so NodeCount stays current while drawing is hidden.
  nodeCount = static_cast<int>(children.size());
  if (nodeCount == 0 || hideAllInEditor) return;
  const bool routeLines = showRouteInEditor && drawAsLoop;
  // With waypointSize 2, a zoomed cube measures 3 x 400 x 3, a plain one 2 on each side.
  const Vector3 size =
      zoomWaypoints ? Vector3(kZoomWidth, kZoomHeight, kZoomWidth) * waypointSize : Vector3(waypointSize);
  Gizmos::color = color;
  for (int i = 0; i < nodeCount; ++i) {
    const Vector3 at = children[static_cast<size_t>(i)]->position();
    if (showWaypointNodes) Gizmos::DrawCube(at, size);
    if (i > 0 && routeLines) Gizmos::DrawLine(children[static_cast<size_t>(i) - 1]->position(), at);
  }
  // Closes the loop. Two waypoints are already joined by their single line, so this needs at least
  // three.
  if (nodeCount > 2 && routeLines) Gizmos::DrawLine(children.front()->position(), children.back()->position());
}

}  // namespace vandrel
