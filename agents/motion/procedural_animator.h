#pragma once
// Bends the agent's spine on top of its animation so that the upper body points at what the agent
// shoots at; with nothing to aim at, looks around at random. The bend is an offset added to the
// spine's local rotation after each frame's animation, moved toward its goal by a fixed step per frame.

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace vandrel {

class PerformanceCache;

class ProceduralAnimator : public Base, public AgentAim {
 public:
  // Bone transforms. Only `spine` is used and it must be set: it is written every frame.
  struct Bones {
    platform::Ref<platform::Transform> spine;
    platform::Ref<platform::Transform> neck;
    platform::Ref<platform::Transform> rightShoulder;
    platform::Ref<platform::Transform> leftShoulder;
    platform::Ref<platform::Transform> rightLeg;
    platform::Ref<platform::Transform> leftLeg;
  };

  Bones bones;
  bool allowBendUpDown = true;     // move curY
  bool allowBendLeftRight = true;  // move curX
  bool autoPlayRandom = true;      // random looks while there is no target
  float timeToChange = 1.2f;       // seconds between random looks
  float yLim = 30.0f;              // limit of the up-down goal, degrees either way
  float xLim = 15.0f;              // limit of the left-right goal, degrees either way
  float incre = 0.1f;              // ramp step per frame, degrees

  // Runtime state: current offsets and their goals, degrees.
  float curY = 0.0f;
  float curX = 0.0f;
  float diffY = 0.0f;
  float diffX = 0.0f;

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Start() override;
  void LateUpdate() override;

  // Aims at `target` (may be null: aiming without a target changes no goal).
  void SetNewTarget(platform::Transform* target) override;
  // Stops aiming; the offsets and goals keep their last values.
  void ReleaseTarget() override;
  // Schedules "GetRandomLook" every `timeToChange` seconds, the first after `timeToChange`.
  void StartGetRandomLook();
  void GetRandomLook();
  // One ramp step of curX (curY) toward `goal`.
  void AccelerateX(float goal);
  void AccelerateY(float goal);

  bool IsAiming() const { return isAiming; }
  platform::Transform* GetAimTarget() const { return aimTarget.get(); }

 public:
  void CheckAuthoredSettings() override;

 private:
  float Ramp(float value, float goal) const;
  // Logs one warning and switches the component off when a required reference is missing.
  bool CheckSetUp();
  void UpdateGoals();

  platform::Ref<PerformanceCache> performanceCache;
  platform::Ref<platform::Transform> aimTarget;
  bool isAiming = false;
  bool hasAimTarget_ = false;  // a real target was given, so its loss means release
  bool warned_ = false;        // the missing set-up was reported
};

}  // namespace vandrel
