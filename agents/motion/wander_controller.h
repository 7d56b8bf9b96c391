#pragma once
// Keeps a random destination near the agent (or near an authored object) and replaces it at random
// intervals. It never moves the agent: the brain reads the destination when it decides to wander,
// and runs the wander pauses with the settings below.
//
// Cost: nothing per frame; each change (every 8 to 16 s by default) draws three numbers and, with
// the navigation mesh, samples it once.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace vandrel {

class WanderController : public Base {
 public:
  enum class WanderType : int { WanderFromSelfPosition = 0, WanderFromCustomObject = 1 };

  // Authored settings.
  float maxRange = 5.0f;           // world units: largest offset on each axis, and the snap's search radius
  float minPathChangeTime = 8.0f;  // seconds: bounds of the random delay before the next destination
  float maxPathChangeTime = 16.0f;
  WanderType wanderType = WanderType::WanderFromSelfPosition;
  platform::Ref<platform::GameObject> customObject;  // the centre for WanderFromCustomObject
  float idleStartTime = 8.0f;  // seconds of wandering before the brain pauses the agent; 0: no pauses
  float idleTime = 3.0f;       // seconds of such a pause
  platform::Color editorColor = platform::Color::green();

  // Runtime state, read and written by the brain.
  bool pausedAtWaypoint = false;  // a wander pause is running: the brain does not wander meanwhile
  bool idleLoopBegin = false;     // a pause has been scheduled

  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.wanderMod, this); }
  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnDrawGizmos() override;

  // The current destination; zero until the first change.
  platform::Vector3 GetWanderDestination() const { return wanderDestination; }
  // Called by the brain every time it dispatches wandering, just before it reads the destination.
  virtual void DuringWander() {}
  // A new destination now, and the next change scheduled after a random delay. Scheduled by name.
  void ChangePaths();
  // Cancels every call scheduled on the component: the destination stops changing.
  void Pause();
  // ChangePaths(): a new destination at once and a new change cycle.
  void Resume();
  // Scheduled by name 1 s after the first run: the first change.
  void DelayStart();

  // Read-outs of private state, for scripts and tests.
  float MinOffset() const { return minOffset; }

 private:
  // The next destination; false when there is none to give and the current one stays.
  bool NewWanderPoint(platform::Vector3& point);
  // Pushes a drawn offset out of the dead zone (-minOffset, minOffset); 0 stays 0.
  float OutOfDeadZone(float value) const;
  // The mover whose `useNavMesh` decides the snap; null: no snap.
  const MovementController* SnapMover() const;

  platform::Ref<PerformanceCache> performanceCache;
  platform::Vector3 wanderDestination{0.0f};
  float minOffset = 5.0f;      // world units: offsets are at least this far from the centre on each axis
  bool customWarned_ = false;  // the missing custom object has been reported
};

}  // namespace vandrel
