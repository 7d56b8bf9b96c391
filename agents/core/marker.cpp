/*
 * Draws the marker's shapes around the object's position. Gizmos::color is shared state that
 * applies to the draws after it, so each colour must be set just before its own shape.
 */
#include "agents/core/marker.h"

#include "platform/core/gizmos.h"
#include "platform/core/transform.h"

namespace vandrel {

using platform::Gizmos;

namespace {
constexpr float kSphereRadius = 0.5f;
constexpr float kForwardLength = 5.0f;  // world units
}  // namespace

void Marker::OnDrawGizmos() {
  const platform::Vector3 position = transform().position();
  Gizmos::color = color;
  Gizmos::DrawCube(position, platform::Vector3(markerSize));
  Gizmos::color = platform::Color::yellow();
  // At the default cube edge of 2 the sphere lies wholly inside the cube and shows through its
  // half-transparent colour.
  Gizmos::DrawSphere(position, kSphereRadius);
  Gizmos::color = forwardColor;
  Gizmos::DrawLine(position, position + transform().forward() * kForwardLength);
}

}  // namespace vandrel
