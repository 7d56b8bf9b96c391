/*
 * Default answer for agents whose authors override nothing: every point counts as reachable.
 */
#include "agents/motion/movement_events.h"

namespace vandrel {

bool MovementEvents::DoesPathExist(platform::Vector3 point) {
  (void)point;
  return true;
}

}  // namespace vandrel
