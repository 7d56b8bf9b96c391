#pragma once
// A camera rig for trying agents out: it chases a target from behind, watches it from where the
// camera started, looks through an agent's eyes, or turns freely with the mouse. The digit keys 1, 2
// and 3 switch to the first three views; looking through an agent ends in free look when that agent
// dies or is about to be destroyed.
//
// Cost per frame: three key reads and one view update; looking through an agent also walks the
// camera's parent chain once.

#include <string_view>

#include "agents/core/base.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {
class Transform;
}

namespace vandrel {

class Health;

class PrototypeCamera : public Base {
 public:
  enum class CameraMode : int { FollowTarget = 0, SpectatorTarget = 1, FreeLook = 2, AIVision = 3, Off = 4 };

  static constexpr std::string_view kTag = "Prototype Camera";
  static constexpr std::string_view kNoCameraWarning =
      "No camera was found on this object. Please add a Camera component to it.";
  static constexpr float kEyeHeight = 1.0f;  // units above the target's origin when it has no scanner

  CameraMode cameraMode = CameraMode::FreeLook;
  platform::Ref<platform::Transform> target;  // followed or looked through; may be empty
  bool useKeys = true;
  platform::KeyCode followView = platform::KeyCode::Alpha1;
  platform::KeyCode specView = platform::KeyCode::Alpha2;
  platform::KeyCode AIVisionView = platform::KeyCode::Alpha3;
  float distance = 5.6f;          // world units behind the target
  float height = 2.5f;            // world units above the target
  float rotationDamping = 5.0f;   // per second
  float heightDamping = 5.0f;     // per second
  float mouseSensitivity = 5.0f;  // degrees per unit of mouse movement
  float dampingTime = 0.8f;       // seconds

  // Runs after every other late update, so that a destroy asked for earlier in the frame is seen.
  int ExecutionOrder() const override { return 1000; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Free-look angles (x pitch, y yaw, degrees), for scripts and tests.
  platform::Vector3 TargetAngles() const { return targetAngles; }
  platform::Vector3 FollowAngles() const { return followAngles; }
  platform::Vector3 StartPosition() const { return startPosition; }

 private:
  void AttachToAIVision();
  void LeaveAIVision();
  void FollowOrWatch();
  void FreeLook();
  // A pending destroy of the camera's parent or any of its ancestors.
  bool ParentBeingDestroyed() const;

  platform::Vector3 startPosition{0.0f};
  platform::Vector2 rotationRange{720.0f, 720.0f};  // degrees, pitch then yaw, half either way
  bool relativeLook = true;                         // nothing changes it
  platform::Vector3 targetAngles{0.0f};
  platform::Vector3 followAngles{0.0f};
  platform::Vector3 followVelocity{0.0f};
  platform::Quaternion startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Ref<Health> visionHealth;
};

}  // namespace vandrel
