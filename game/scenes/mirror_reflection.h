#pragma once
// Makes a flat object show a live mirror image: whenever a camera is about to draw the object, the
// scene is rendered once more from a camera mirrored through the object's plane (its position, its up
// axis), clipped so nothing behind the mirror shows, into a texture handed to the object's materials
// as "_ReflectionTex" with the projection "_ProjMatrix".
//
// Cost: one extra camera render per camera that draws the mirror, per frame. Mirrors never nest: while
// one reflection renders, no mirror (itself included) renders another.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace platform {
class Camera;
class RenderTexture;
}  // namespace platform

namespace game {

class MirrorReflection : public platform::Behaviour {
 public:
  bool m_DisablePixelLights = true;  // render the reflection with no per-pixel lights
  int32_t m_TextureSize = 256;       // reflection texture width and height, pixels (below 1: 1)
  float m_ClipPlaneOffset = 0.07f;   // mirror and clip plane moved along the normal, world units
  int m_ReflectLayers = -1;          // layers the reflection shows; layer 4 never shows

  void OnWillRenderObject() override;
  void OnDisable() override;

  // The shared texture and the reflection camera made for `camera`, for tests; may be empty.
  std::shared_ptr<platform::RenderTexture> reflectionTexture() const { return m_ReflectionTexture; }
  platform::Camera* reflectionCameraFor(const platform::Camera& camera) const;

  // The reflection through the plane (a, b, c, d): a·x + b·y + c·z + d = 0 with (a, b, c) of unit length.
  static platform::Matrix4x4 CalculateReflectionMatrix(const platform::Vector4& plane);
  // The plane through `pos` (moved by the clip offset along `normal`) in `cam`'s space, facing `sideSign`.
  platform::Vector4 CameraSpacePlane(const platform::Camera& cam, const platform::Vector3& pos,
                                     const platform::Vector3& normal, float sideSign) const;

 private:
  // The reflection camera for `currentCamera`, made on first use; the texture made or remade.
  platform::Camera* CreateMirrorObjects(platform::Camera& currentCamera);
  static void UpdateCameraModes(const platform::Camera& src, platform::Camera* dest);

  std::vector<std::pair<platform::Ref<platform::Camera>, platform::Ref<platform::Camera>>> m_ReflectionCameras;
  std::shared_ptr<platform::RenderTexture> m_ReflectionTexture;
  int32_t m_OldReflectionTextureSize = 0;
  static inline bool s_InsideRendering = false;  // shared by every mirror
};

}  // namespace game
