#pragma once
// Cameras. The main camera is the first enabled one tagged "MainCamera".
//
// Headless: rendering records what each camera would draw (see RenderLog). Every frame, after
// OnGUI, the enabled cameras render in order of depth (then creation); a disabled camera renders
// only when its Render() is called. Before a camera draws a renderer, every enabled behaviour on the
// renderer's object gets OnWillRenderObject, with Camera::current() set to that camera.
//
// Camera space is left-handed like the world: x right, y up, z forward, so the depth of a point is
// its camera-space z. Projections map depth to [-1, 1].

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/render_texture.h"

namespace platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  static Camera* main();
  // The camera rendering now (inside OnWillRenderObject), else nullptr.
  static Camera* current();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, world units
  float depth = 0.0f;             // lower renders first
  int cullingMask = -1;           // layers drawn
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  std::shared_ptr<RenderTexture> targetTexture;  // may be empty: the screen

  // Screen point in pixels (x right, y up from the bottom-left) with z the depth along the view
  // direction; z <= 0 means behind the camera.
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // From pixels with z the depth in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  // As WorldToScreenPoint with x and y from 0 to 1 across the view.
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  // Width over height of the view: the target texture's or the screen's unless set.
  float aspect() const;
  void SetAspect(float a);
  void ResetAspect();
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space: from the transform (position and rotation) unless set explicitly.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix();
  Matrix4x4 cameraToWorldMatrix() const;
  // From the field of view (or orthographic size), aspect and clip planes unless set explicitly.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix();
  // The current projection with its near plane replaced by `clipPlane` (camera space, a, b, c, d
  // with a·x + b·y + c·z + d >= 0 on the visible side); the far plane is moved so that the view
  // keeps the original frustum's far corner.
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  // Renders now (also while disabled), into targetTexture when set.
  void Render();

  void Awake() override;
  void OnDestroy() override;

 private:
  float aspect_ = 0.0f;  // 0: derived
  bool hasView_ = false;
  bool hasProjection_ = false;
  Matrix4x4 view_{1.0f};
  Matrix4x4 projection_{1.0f};
};

}  // namespace platform
