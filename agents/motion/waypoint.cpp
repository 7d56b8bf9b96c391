#include "agents/motion/waypoint.h"

#include "platform/core/gizmos.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
constexpr float kMarkerRadius = 0.5f;
}  // namespace

void Waypoint::OnDrawGizmos() {
  platform::Gizmos::color = platform::Color::yellow();
  platform::Gizmos::DrawSphere(transform().position(), kMarkerRadius);
}

}  // namespace vandrel
