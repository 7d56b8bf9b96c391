#pragma once
// Throws objects (grenades) from a throw position: on its own timer once the agent's brain lets the
// agent throw, or on demand after ManualSetup. Each throw creates a new copy of the object in the
// hand, holds it for `waitBeforeThrow`, then releases it toward a point in front of the agent with
// two forces; the copy's own components (a grenade fuse) do the rest.
// Cost: one brain poll a second.

#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class Transform;
}

namespace vandrel {

class PerformanceCache;

class ThrowController : public Base {
 public:
  platform::Ref<PerformanceCache> performanceCache;   // taken at the first run
  platform::Ref<platform::GameObject> objectToThrow;  // template of what is thrown
  int objectsLeft = 5;                                // throws left
  int maxObjects = 5;                                 // objectsLeft after Reload
  platform::Ref<platform::Transform> throwPosition;   // the hand: where the copy is created
  bool attachToObject = false;                        // the copy is held as a child of the hand until released
  float forwardForce = 50.0f;                         // along the released copy's forward axis
  float upForce = 400.0f;                             // along the released copy's up axis
  float waitBeforeThrow = 0.5f;                       // seconds held before the release; 0: released at once
  float minTimeBetweenThrows = 2.0f;                  // seconds: range of the wait before an automatic throw
  float maxTimeBetweenThrows = 5.0f;
  std::string onThrowEffectName;  // effect played when the copy is created; empty: none

  // Runtime state.
  bool throwPending = false;  // a throw is scheduled, held or set up manually: no automatic scheduling
  platform::Ref<platform::GameObject> thrownObject;  // the copy of the current throw

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Creates and holds a copy. Does nothing unless a throw is pending, nothing is held yet, and there
  // is a hand, an object and a throw left; without one of those the pending throw stalls.
  void Throw();
  // Releases the held copy (a copy gone meanwhile is skipped) and ends the pending throw.
  void FinishThrow();
  // Refills the throws; a throw stalled for want of them is given up, so the automatic cycle resumes.
  void Reload();
  // Pauses automatic throwing: the next Throw() call throws at once.
  void ManualSetup();
  // The automatic tick, every 1 s: schedules a throw 2 to 5 s later while the brain allows it.
  void OneTick();

 private:
  void Release(platform::GameObject& copy);
  platform::Vector3 AimPoint() const;

  bool holding_ = false;         // a copy was created and is not yet released
  bool stalled_ = false;         // the pending throw found nothing to throw with
  bool warnedNoObject_ = false;  // the missing template was reported
};

}  // namespace vandrel
