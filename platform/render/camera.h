#pragma once
// Cameras. The main camera is the first enabled one tagged "MainCamera".

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

namespace platform {

class Camera : public Behaviour {
 public:
  static Camera* main();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;

  // Screen point in pixels (x right, y up from the bottom-left) with z the depth along the view
  // direction; z <= 0 means behind the camera.
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  float aspect() const;
};

}  // namespace platform
