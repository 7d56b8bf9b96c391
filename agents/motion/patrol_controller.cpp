#include "agents/motion/patrol_controller.h"

#include <algorithm>

#include "agents/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "Patrol Controller";
}  // namespace

void PatrolController::LoadNextWaypoint() {
  const int count = waypointGroup ? waypointGroup->childCount() : 0;
  if (count == 0) return NoRoute();
  routeWarned_ = false;
  switch (waypointCommand) {
    case WaypointCommand::GoThruRouteOnce: return StepOnce(count);
    case WaypointCommand::GoThruRouteLoop: return StepLoop(count);
    case WaypointCommand::GoThruRoutePingPong: return StepPingPong(count);
    case WaypointCommand::GoRandomWaypoint: return StepRandom(count);
  }
}

platform::Vector3 PatrolController::GetCurrentWaypointPosition() const {
  return currentWaypoint ? currentWaypoint->position() : platform::Vec3::zero;
}

void PatrolController::Select(int index) { currentWaypoint = waypointGroup->GetChild(index); }

// Nothing to hand out: a one-way route is over, any other starts afresh once it has waypoints.
void PatrolController::NoRoute() {
  currentWaypoint.reset();
  waypointIndex = -1;
  goingBackward = false;
  if (waypointCommand == WaypointCommand::GoThruRouteOnce) routeEnded = true;
  if (routeWarned_) return;
  routeWarned_ = true;
  LogWarning(kTag, gameObject().name +
                       " has no waypoints to patrol: its Waypoint Group is missing or has no children. The patrol "
                       "gives no waypoint.");
}

void PatrolController::StepOnce(int count) {
  ++waypointIndex;
  if (waypointIndex < count) return Select(waypointIndex);
  currentWaypoint.reset();
  routeEnded = true;
  waypointIndex = -1;
}

// After the last waypoint one call hands it out again, the next starts over. A route that shrank
// under the index wraps the same way, on its new last waypoint.
void PatrolController::StepLoop(int count) {
  ++waypointIndex;
  if (waypointIndex < count) return Select(waypointIndex);
  Select(count - 1);
  waypointIndex = -1;
}

void PatrolController::StepPingPong(int count) {
  // Going forward the index never reaches the last waypoint unless the route shrank under it: the
  // route then turns back from its new end instead of handing out a child that is gone.
  if (waypointIndex >= count || (!goingBackward && waypointIndex + 1 >= count)) {
    waypointIndex = std::min(waypointIndex, count);
    goingBackward = true;
  }
  if (!goingBackward) {
    ++waypointIndex;
    Select(waypointIndex);
    if (waypointIndex >= count - 1) goingBackward = true;
    return;
  }
  --waypointIndex;
  if (waypointIndex >= 0) Select(waypointIndex);
  if (waypointIndex <= 0) goingBackward = false;
}

void PatrolController::StepRandom(int count) {
  waypointIndex = platform::Random::Range(0, count);
  Select(waypointIndex);
}

}  // namespace vandrel
