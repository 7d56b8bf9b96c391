#pragma once
// Keeps a random destination near the agent (or near an authored object) and replaces it at random
// intervals. It moves nothing itself: the brain reads the destination while it decides to wander,
// hands it to the movement controller and runs the idle pauses with the fields below.

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
}

namespace vandrel {

class WanderController : public Base {
 public:
  enum class WanderType : int {
    WanderFromSelfPosition = 0,  // offsets are added to the agent's position
    WanderFromCustomObject = 1,  // offsets are added to `customObject`'s position
  };

  // Authored settings.
  float maxRange = 5.0f;           // largest offset on each axis, and the radius of the navigation-mesh snap
  float minPathChangeTime = 8.0f;  // seconds; bounds of the random delay before the next destination
  float maxPathChangeTime = 16.0f;
  WanderType wanderType = WanderType::WanderFromSelfPosition;
  platform::Ref<platform::GameObject> customObject;  // the centre of WanderFromCustomObject
  float idleStartTime = 8.0f;                        // seconds of wandering before the brain pauses the agent; 0: never
  float idleTime = 3.0f;                             // seconds of such a pause
  platform::Color editorColor = platform::Color::green();

  // State the brain reads and writes.
  bool pausedAtWaypoint = false;  // a wander pause is running; the brain does not wander meanwhile
  bool idleLoopBegin = false;     // a pause has been scheduled

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.wanderMod, this); }
  void Start() override;
  void OnDrawGizmos() override;

  platform::Vector3 GetWanderDestination() const { return wanderDestination; }
  // Hook for derived wanderers; the brain calls it each time it dispatches wandering.
  virtual void DuringWander() {}
  // A new destination now, and the next change scheduled after a random delay.
  void ChangePaths();
  // Cancels every scheduled call, so the destination stops changing.
  void Pause();
  // ChangePaths: a fresh point and a new change cycle (beside a running one when not paused).
  void Resume();
  void DelayStart();

  float MinOffset() const { return minOffset; }

 public:
  void CheckAuthoredSettings() override;

 private:
  // The next point; false keeps the current destination (no centre, or a snap that found no mesh).
  bool NewWanderPoint(platform::Vector3& point);
  float PushOutOfDeadZone(float value) const;
  bool SnapsToMesh(const platform::GameObject& holder) const;

  platform::Ref<PerformanceCache> performanceCache;
  platform::Vector3 wanderDestination{0.0f};
  float minOffset = 5.0f;  // dead zone of each offset; twice the movement's stop distance when it has one
  bool customObjectWarned_ = false;
};

}  // namespace vandrel
