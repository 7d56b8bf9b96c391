#pragma once
// Walks an index over a patrol route: the children of `waypointGroup`, in child order, are the
// waypoints. The brain sends the agent to the current waypoint, waits there and asks for the next.
// The route is read at every call, so waypoints added or removed while patrolling count at once.

#include <string>

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class Transform;
}

namespace vandrel {

class PatrolController : public Base {
 public:
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.patrolMod, this); }

  enum class WaypointCommand : int {
    GoThruRouteOnce = 0,      // 0, 1, ..., n-1, then the route ends
    GoThruRouteLoop = 1,      // 0, 1, ..., n-1, n-1, 0, 1, ...
    GoThruRoutePingPong = 2,  // 0, 1, ..., n-1, n-2, ..., 0, 1, ...
    GoRandomWaypoint = 3,     // any child, repeats allowed
  };

  // Authored settings.
  WaypointCommand waypointCommand = WaypointCommand::GoThruRouteOnce;
  platform::Ref<platform::Transform> waypointGroup;  // the route; empty: no waypoint
  float idleTime = 5.0f;                             // seconds the brain waits at a waypoint; 0: no wait
  bool pauseAtEachPointAndWait = false;              // set: the brain goes on at once, without the wait
  std::string sendMessageAtWaypoint;                 // sent to the agent at each waypoint; empty: none
  bool resumePathAfterDeviation = true;              // the brain resumes toward the saved waypoint after a detour
  float updateFrequency = 1.0f;                      // read by no operation

  // State the brain reads and writes.
  platform::Ref<platform::Transform> currentWaypoint;  // the waypoint handed out now; empty: none
  bool waypointInTransit = false;                      // the agent is on its way to currentWaypoint
  bool pausedAtWaypoint = false;                       // waiting at a waypoint; the brain does not patrol

  // Moves the index and currentWaypoint on by the route command. An empty or missing route gives no
  // waypoint (and one warning for the life of the component); a one-way route then ends.
  void LoadNextWaypoint();
  // The position of currentWaypoint; the zero vector when there is none.
  platform::Vector3 GetCurrentWaypointPosition() const;
  int GetCurrentWaypointIndex() const { return waypointIndex; }
  bool DoesWaypointPathEnd() const { return routeEnded; }
  void PauseAtWaypoint() { pausedAtWaypoint = true; }
  void UnPauseAtWaypoint() { pausedAtWaypoint = false; }

 public:
  void CheckAuthoredSettings() override;

 private:
  int RouteLength() const;
  platform::Transform* Child(int index) const;
  void Step(int n);
  void WarnNoRoute();

  int waypointIndex = -1;  // index of currentWaypoint among the children; -1 before the first
  bool routeEnded = false;
  bool goingBackward = false;
  bool noRouteWarned_ = false;
};

}  // namespace vandrel
