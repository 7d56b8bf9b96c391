#pragma once
// Jumps at jump points: scene objects tagged "JumpPoint". Near one, the agent is pushed up and forward
// by two forces on its rigidbody; while in flight the movement controller stops turning (and, on the
// navigation mesh, moving). Landing is read from the awareness module's in-air flag.
//
// Cost per test (every checkInterval seconds): one distance test per jump point of the scene.

#include <string>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

class JumpController : public Base {
 public:
  float upForce = 500.0f;            // along the agent's own up axis, one physics step
  float forwardForce = 300.0f;       // along the agent's own forward axis, one physics step
  float checkInterval = 0.3f;        // seconds between jump tests
  float jumpDelayTime = 0.3f;        // seconds from deciding to the forces; 0: at once
  float distToJumpPoint = 2.0f;      // world units: a jump point within this counts
  bool jumpInPointDirection = true;  // take the jump point's rotation before the forces
  std::string onJump;                // effect played with the forces; empty: none
  std::string onJumpLand;            // effect played on landing; empty: none
  platform::Color distanceColor = platform::Color::yellow();

  bool isJumping = false;                               // a jump is under way
  platform::Ref<platform::Transform> currentJumpPoint;  // chosen by the last test

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnDrawGizmosSelected() override;

  // Scheduled by name.
  void DelayStart();
  void TestForJump();
  void DoJump();
  // Starts a jump toward currentJumpPoint.
  void Jump();
  // The nearest live point within reach (the first of equally near ones), or empty.
  platform::Ref<platform::Transform> GetNearestJumpPoint(
      const std::vector<platform::Ref<platform::GameObject>>& points) const;

 public:
  void CheckAuthoredSettings() override;

 private:
  bool InAir() const;

  platform::Ref<PerformanceCache> performanceCache_;
  std::vector<platform::Ref<platform::GameObject>> jumpPoints_;  // read once, at the delayed start
  float distToJumpPointSqr_ = 0.0f;
  bool jumpApplied_ = false;  // the forces of the current jump were applied
  bool seenInAir_ = false;    // a test saw the agent airborne since the forces
};

}  // namespace vandrel
