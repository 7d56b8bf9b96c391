#pragma once
// Walks an index over a patrol route: the children of `waypointGroup`, in child order, are the
// waypoints. It hands out the current waypoint; the brain drives the agent there, waits and asks
// for the next one.
//
// Cost: nothing per frame; LoadNextWaypoint reads the route's child list once.

#include <string>

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class Transform;
}  // namespace platform

namespace vandrel {

class PatrolController : public Base {
 public:
  enum class WaypointCommand : int {
    GoThruRouteOnce = 0,      // 0, 1, ..., n-1, then the route ends
    GoThruRouteLoop = 1,      // 0, 1, ..., n-1, n-1, 0, 1, ...
    GoThruRoutePingPong = 2,  // 0, 1, ..., n-1, n-2, ..., 0, 1, ...
    GoRandomWaypoint = 3,     // any child each time, repeats included
  };

  // Authored settings.
  WaypointCommand waypointCommand = WaypointCommand::GoThruRouteOnce;
  platform::Ref<platform::Transform> waypointGroup;  // the route; read at every call, so edits take effect
  float idleTime = 5.0f;                             // seconds the brain waits at a waypoint; 0: no wait
  bool pauseAtEachPointAndWait = false;  // set: the brain goes on at once at each waypoint, without the wait
  std::string sendMessageAtWaypoint;     // message sent to the agent on reaching each waypoint; empty: none
  bool resumePathAfterDeviation = true;  // the brain resumes toward the waypoint as the saved destination
  float updateFrequency = 1.0f;          // carried for authors; read by nothing

  // Runtime state, read and written by the brain.
  platform::Ref<platform::Transform> currentWaypoint;  // the waypoint handed out now; may be empty
  bool waypointInTransit = false;                      // the agent has been sent to currentWaypoint and not yet arrived
  bool pausedAtWaypoint = false;  // the agent waits at a waypoint: the brain does not patrol meanwhile

  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.patrolMod, this); }

  // Moves the index and currentWaypoint on by the route command. A missing or empty route gives no
  // waypoint (and one warning line).
  void LoadNextWaypoint();
  // The position of currentWaypoint; zero when there is none (a waypoint at the origin counts as none).
  platform::Vector3 GetCurrentWaypointPosition() const;
  int GetCurrentWaypointIndex() const { return waypointIndex; }  // -1 before the first and after a wrap
  bool DoesWaypointPathEnd() const { return routeEnded; }        // a one-way route is finished; never cleared
  void PauseAtWaypoint() { pausedAtWaypoint = true; }
  void UnPauseAtWaypoint() { pausedAtWaypoint = false; }

  // Read-outs of private state, for scripts and tests.
  bool GoingBackward() const { return goingBackward; }

 private:
  void StepOnce(int count);
  void StepLoop(int count);
  void StepPingPong(int count);
  void StepRandom(int count);
  void Select(int index);  // currentWaypoint = that child of the route
  void NoRoute();

  int waypointIndex = -1;
  bool routeEnded = false;
  bool goingBackward = false;  // direction of a ping-pong route
  bool routeWarned_ = false;   // the missing or empty route has been reported
};

}  // namespace vandrel
