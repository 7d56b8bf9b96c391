#include "agents/motion/waypoint_visualizer.h"

#include <vector>

#include "agents/motion/waypoint.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
constexpr float kZoomWidth = 1.5f;     // x waypointSize, wide and deep
constexpr float kZoomHeight = 200.0f;  // x waypointSize, tall
constexpr int kLoopMinimum = 3;        // children before a closing line is drawn

void TakeLook(Waypoint& waypoint, const WaypointVisualizer& look) {
  waypoint.color = look.color;
  waypoint.waypointSize = look.waypointSize;
}
}  // namespace

void WaypointVisualizer::AddWaypoint() {
  platform::GameObject* node = platform::GameObject::Create("Waypoint");
  node->transform().SetParent(&transform(), false);
  node->transform().SetLocalPosition(platform::Vec3::zero);
  node->transform().SetLocalRotation(platform::Quat::identity);
  TakeLook(*node->AddComponent<Waypoint>(), *this);
}

void WaypointVisualizer::UpdateWaypointSettings() {
  for (platform::Transform* child : transform().children()) {
    platform::GameObject& node = child->gameObject();
    Waypoint* waypoint = node.GetComponent<Waypoint>();
    if (!waypoint) waypoint = node.AddComponent<Waypoint>();
    TakeLook(*waypoint, *this);
  }
}

void WaypointVisualizer::OnDrawGizmos() {
  const std::vector<platform::Transform*>& children = transform().children();
  nodeCount = static_cast<int>(children.size());
  if (nodeCount == 0 || hideAllInEditor) return;
  const bool routeLines = showRouteInEditor && drawAsLoop;
  const platform::Vector3 size = zoomWaypoints ? platform::Vector3(kZoomWidth, kZoomHeight, kZoomWidth) * waypointSize
                                               : platform::Vector3(waypointSize);
  platform::Gizmos::color = color;
  for (int i = 0; i < nodeCount; ++i) {
    const platform::Vector3 at = children[static_cast<size_t>(i)]->position();
    if (showWaypointNodes) platform::Gizmos::DrawCube(at, size);
    if (i > 0 && routeLines) platform::Gizmos::DrawLine(children[static_cast<size_t>(i) - 1]->position(), at);
  }
  if (nodeCount >= kLoopMinimum && routeLines)
    platform::Gizmos::DrawLine(children.front()->position(), children.back()->position());
}

}  // namespace vandrel
