#include "agents/motion/waypoint.h"

#include "platform/core/gizmos.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
constexpr float kSphereRadius = 0.5f;
}  // namespace

void Waypoint::OnDrawGizmos() {
  // Always the small yellow sphere: the route's visualizer draws the waypoint's own look.
  platform::Gizmos::color = platform::Color::yellow();
  platform::Gizmos::DrawSphere(transform().position(), kSphereRadius);
}

}  // namespace vandrel
