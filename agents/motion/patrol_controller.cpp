/*
 * Each request for a waypoint counts the route's children, moves the index by the route command
 * and stores the child it lands on. Index and direction carry over between calls, so except on
 * random routes the next waypoint depends on the requests before it.
 */
#include "agents/motion/patrol_controller.h"

#include <algorithm>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace vandrel {

int PatrolController::RouteLength() const { return waypointGroup ? waypointGroup->childCount() : 0; }

// Needs a set waypointGroup and an index from 0 to n - 1; LoadNextWaypoint rules out the missing
// or empty group before Step runs.
platform::Transform* PatrolController::Child(int index) const { return waypointGroup->GetChild(index); }

platform::Vector3 PatrolController::GetCurrentWaypointPosition() const {
  return currentWaypoint ? currentWaypoint->position() : platform::Vector3(0.0f);
}

void PatrolController::WarnNoRoute() {
  if (noRouteWarned_) return;
  noRouteWarned_ = true;
  LogWarning("Patrol Controller",
             "Your AI object " + gameObject().name +
                 (waypointGroup ? " has a waypoint group without waypoints." : " has no waypoint group set.") +
                 " It has no waypoint to patrol to.");
}

void PatrolController::LoadNextWaypoint() {
  const int n = RouteLength();
  if (n == 0) {
    WarnNoRoute();
    currentWaypoint.reset();
    waypointIndex = -1;
    // Only the one-way route ends here; the other commands can pick up waypoints added later.
    if (waypointCommand == WaypointCommand::GoThruRouteOnce) routeEnded = true;
    return;
  }
  Step(n);
}

void PatrolController::Step(int n) {
  switch (waypointCommand) {
    case WaypointCommand::GoThruRouteOnce:
      // With three children, calls give 0, 1, 2, and the fourth clears currentWaypoint and ends
      // the route. The end thus shows one call after the last waypoint was handed out.
      if (++waypointIndex < n) {
        currentWaypoint = Child(waypointIndex);
        return;
      }
      currentWaypoint.reset();
      routeEnded = true;
      waypointIndex = -1;
      return;
    case WaypointCommand::GoThruRouteLoop:
      // One call past the end hands the last waypoint out again; a route that shrank below the
      // index wraps the same way instead of running on for good.
      if (++waypointIndex < n) currentWaypoint = Child(waypointIndex);
      else waypointIndex = -1;
      return;
    case WaypointCommand::GoThruRoutePingPong:
      // A route that shrank while walking it: go on from its last waypoint.
      waypointIndex = std::min(waypointIndex, n - 1);
      // The direction flips on arrival at an end, so an end is not handed out twice: 0, 1, 2, 1, 0
      // for three children. With a single child the index alternates between 0 and -1 and that
      // child stays current.
      if (!goingBackward) {
        if (++waypointIndex < n) currentWaypoint = Child(waypointIndex);
        if (waypointIndex >= n - 1) goingBackward = true;
      } else {
        if (--waypointIndex >= 0) currentWaypoint = Child(waypointIndex);
        if (waypointIndex <= 0) goingBackward = false;
      }
      return;
    case WaypointCommand::GoRandomWaypoint:
      waypointIndex = platform::Random::Range(0, n);
      currentWaypoint = Child(waypointIndex);
      return;
  }
}

void PatrolController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Patrol Controller")
      .Number("idleTime", &PatrolController::idleTime)
      .Choice("waypointCommand", &PatrolController::waypointCommand, 4);
}

}  // namespace vandrel
