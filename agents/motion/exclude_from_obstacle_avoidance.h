#pragma once
// A marker: what the movement controller's obstacle probes meet on an object carrying it is no
// obstacle.

#include "agents/core/base.h"

namespace vandrel {

class ExcludeFromObstacleAvoidance : public Base {};

}  // namespace vandrel
