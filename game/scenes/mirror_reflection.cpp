/*
 * Renders the scene from a mirrored camera when another camera is about to draw this object.
 * OnWillRenderObject drives it: it gets or makes the texture and the camera paired with the
 * source, copies the source's settings, sets a mirrored view and an oblique projection, renders,
 * then writes the texture and a projection matrix into the shared materials. The culling order and
 * the pixel light count are global, so they are changed just for that render. OnDisable drops the
 * texture and the cameras.
 */
#include "game/scenes/mirror_reflection.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/flare_layer.h"
#include "platform/render/gl.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/skybox.h"

namespace game {

using platform::Camera;
using platform::Matrix4x4;
using platform::Vector3;
using platform::Vector4;

namespace {

constexpr int kHiddenLayer = 4;  // never shown in a reflection
constexpr int kDepthBits = 16;

// Sets the shared nesting guard and clears it on every way out of the render.
class InsideRendering {
 public:
  explicit InsideRendering(bool& flag) : flag_(flag) { flag_ = true; }
  ~InsideRendering() { flag_ = false; }
  InsideRendering(const InsideRendering&) = delete;
  InsideRendering& operator=(const InsideRendering&) = delete;

 private:
  // A reference to the static flag, so the destructor can still clear it when the mirror itself
  // was destroyed during the render.
  bool& flag_;
};

// Element (row, column) of a matrix; glm keeps columns.
float& At(Matrix4x4& m, int row, int col) { return m[col][row]; }

}  // namespace

// Fills the upper 3x3 with identity minus 2nn^T and the last column with -2dn. For the plane y =
// 0, given as (0, 1, 0, 0), the point (3, 2, 5) maps to (3, -2, 5). A normal that is not of unit
// length would distort the image as well as mirror it.
Matrix4x4 MirrorReflection::CalculateReflectionMatrix(const Vector4& p) {
  Matrix4x4 m(1.0f);
  const float n[3] = {p.x, p.y, p.z};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) At(m, r, c) = (r == c ? 1.0f : 0.0f) - 2.0f * n[r] * n[c];
    // For the plane y = 2, given as (0, 1, 0, -2), the y entry is 4, so a point at y = 5 lands at
    // -5 + 4 = -1, as far below the plane as it was above.
    At(m, r, 3) = -2.0f * n[r] * p.w;
  }
  return m;
}

// Takes a point of the plane and the normal into camera space, then gets the distance term as
// minus their dot product. A sideSign of -1 flips the normal and, because the distance is computed
// from the flipped normal, keeps the same plane.
Vector4 MirrorReflection::CameraSpacePlane(const Camera& cam, const Vector3& pos, const Vector3& normal,
                                           float sideSign) const {
  const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
  const Matrix4x4 m = cam.worldToCameraMatrix();
  const Vector3 cpos = platform::Mat4::MultiplyPoint(m, offsetPos);
  const Vector3 cnormal = platform::Vec3::Normalize(platform::Mat4::MultiplyVector(m, normal)) * sideSign;
  return Vector4(cnormal, -platform::Vec3::Dot(cpos, cnormal));
}

// Null means either that there is no entry or that the entry's camera has been destroyed;
// CreateMirrorObjects handles both by making a new one.
Camera* MirrorReflection::reflectionCameraFor(const Camera& camera) const {
  for (const auto& [source, reflection] : m_ReflectionCameras)
    if (source.get() == &camera) return reflection.get();
  return nullptr;
}

void MirrorReflection::OnWillRenderObject() {
  if (!isActiveAndEnabled()) return;
  auto* renderer = GetComponent<platform::Renderer>();
  if (!renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
  Camera* cam = Camera::current();
  if (!cam) return;
  if (s_InsideRendering) return;
  // A flattened mirror has no plane to project onto: skip the frame rather than divide by zero.
  const Vector3 scale = transform().lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return;
  InsideRendering guard(s_InsideRendering);

  Camera* reflectionCamera = CreateMirrorObjects(*cam);
  const Vector3 pos = transform().position();
  const Vector3 normal = transform().up();
  const int oldPixelLightCount = platform::QualitySettings::pixelLightCount;
  if (m_DisablePixelLights) platform::QualitySettings::pixelLightCount = 0;

  UpdateCameraModes(*cam, reflectionCamera);

  // For a mirror at y = 1 facing up with an offset of 0.07, d is -1.07, so the scene is mirrored
  // about y = 1.07.
  const float d = -platform::Vec3::Dot(normal, pos) - m_ClipPlaneOffset;
  const Matrix4x4 reflection = CalculateReflectionMatrix(Vector4(normal, d));
  const Vector3 oldPos = cam->transform().position();
  const Vector3 newPos = platform::Mat4::MultiplyPoint(reflection, oldPos);
  // The reflection applies to world points first and the source's view second, so the camera sees
  // the mirrored world from the source's viewpoint.
  reflectionCamera->SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

  // Needs the mirrored view set just above, because the plane is expressed in that camera's space.
  const Vector4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
  reflectionCamera->SetProjectionMatrix(cam->CalculateObliqueMatrix(clipPlane));
  // With m_ReflectLayers at -1 the mask keeps every layer but the hidden one.
  reflectionCamera->cullingMask = ~(1 << kHiddenLayer) & m_ReflectLayers;
  reflectionCamera->targetTexture = m_ReflectionTexture;

  // Mirroring reverses the winding of triangles; without this the front faces would be culled
  // instead of the back faces.
  platform::GL::invertCulling = true;
  // A Ref reads as empty once its object is destroyed, which is how the code after the render
  // learns what is left.
  platform::Ref<MirrorReflection> self(this);
  platform::Ref<Camera> reflectionRef(reflectionCamera);
  reflectionCamera->transform().SetPosition(newPos);
  const Vector3 euler = cam->transform().eulerAngles();
  reflectionCamera->transform().SetEulerAngles(Vector3(0.0f, euler.y, euler.z));
  reflectionCamera->Render();
  if (reflectionRef) reflectionRef->transform().SetPosition(oldPos);
  platform::GL::invertCulling = false;
  if (m_DisablePixelLights) platform::QualitySettings::pixelLightCount = oldPixelLightCount;
  // Something drawn in the reflection may have torn the mirror down.
  if (!self || !renderer->gameObject().GetComponent<platform::Renderer>()) return;

  for (const auto& material : renderer->sharedMaterials)
    if (material && material->HasProperty("_ReflectionTex"))
      material->SetTexture("_ReflectionTex", m_ReflectionTexture);

  // Maps the projected range -1 to 1 onto the texture range 0 to 1: -1 gives 0.5 * -1 + 0.5 = 0,
  // and 1 gives 1.
  const Matrix4x4 scaleOffset = platform::Mat4::TRS(Vector3(0.5f), platform::Quat::identity, Vector3(0.5f));
  // Cancels the object's scale in its local-to-world matrix: a scale of (2, 1, 2) gives the
  // factors (0.5, 1, 0.5). It depends on the zero check near the top.
  const Matrix4x4 unscale = platform::Mat4::TRS(Vector3(0.0f), platform::Quat::identity, Vector3(1.0f) / scale);
  const Matrix4x4 projMatrix =
      scaleOffset * cam->projectionMatrix() * cam->worldToCameraMatrix() * (transform().localToWorldMatrix() * unscale);
  for (const auto& material : renderer->sharedMaterials)
    if (material) material->SetMatrix("_ProjMatrix", projMatrix);
}

// Brings the texture up to date, prunes entries whose source camera is gone, then returns the live
// reflection camera of this source or makes one.
Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    if (m_ReflectionTexture) m_ReflectionTexture->Release();
    const int size = std::max(1, m_TextureSize);
    m_ReflectionTexture = std::make_shared<platform::RenderTexture>(size, size, kDepthBits);
    m_ReflectionTexture->name = "__MirrorReflection" + std::to_string(GetInstanceID());
    m_ReflectionTexture->isPowerOfTwo = true;
    m_ReflectionTexture->hideFlags = platform::HideFlags::DontSave;
    // The requested size is stored, not the clamped one. With a size of 0 the texture is made once
    // at 1 x 1; storing 1 would make the comparison fail and remake it on each draw.
    m_OldReflectionTextureSize = m_TextureSize;
  }

  // Cameras gone since their last draw leave nothing behind.
  std::erase_if(m_ReflectionCameras, [](const auto& entry) {
    if (entry.first) return false;
    if (entry.second) platform::Object::DestroyImmediate(&entry.second->gameObject());
    return true;
  });
  if (Camera* existing = reflectionCameraFor(currentCamera)) return existing;
  for (auto it = m_ReflectionCameras.begin(); it != m_ReflectionCameras.end(); ++it)
    if (it->first.get() == &currentCamera) {
      m_ReflectionCameras.erase(it);  // its reflection camera was destroyed by someone else
      break;
    }

  auto* go = platform::GameObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                                          std::to_string(currentCamera.GetInstanceID()));
  auto* reflectionCamera = go->AddComponent<Camera>();
  go->AddComponent<platform::Skybox>();
  // Kept disabled because the mirror draws with this camera by calling Render itself.
  reflectionCamera->SetEnabled(false);
  go->transform().SetPosition(transform().position());
  go->transform().SetRotation(transform().rotation());
  go->AddComponent<platform::FlareLayer>();
  go->hideFlags = platform::HideFlags::HideAndDontSave;
  m_ReflectionCameras.emplace_back(&currentCamera, reflectionCamera);
  return reflectionCamera;
}

// Runs before each reflection render, so changes to the source camera since the last draw are
// picked up.
void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
  if (!dest) return;
  dest->clearFlags = src.clearFlags;
  dest->backgroundColor = src.backgroundColor;
  if (src.clearFlags == platform::CameraClearFlags::Skybox) {
    const auto* sky = src.GetComponent<platform::Skybox>();
    auto* mysky = dest->GetComponent<platform::Skybox>();
    if (mysky) {
      if (!sky || !sky->material) {
        // Otherwise a sky material left from an earlier draw would still show in the reflection.
        mysky->SetEnabled(false);
      } else {
        mysky->SetEnabled(true);
        mysky->material = sky->material;
      }
    }
  }
  dest->farClipPlane = src.farClipPlane;
  dest->nearClipPlane = src.nearClipPlane;
  dest->orthographic = src.orthographic;
  dest->fieldOfView = src.fieldOfView;
  dest->SetAspect(src.aspect());
  dest->orthographicSize = src.orthographicSize;
}

// Drops everything made for drawing; if the mirror is enabled again, its next draw makes the
// texture and cameras anew.
void MirrorReflection::OnDisable() {
  if (m_ReflectionTexture) m_ReflectionTexture->Release();
  m_ReflectionTexture.reset();
  m_OldReflectionTextureSize = 0;
  // Taken out first: destroying a camera object may run scripts that draw again.
  auto cameras = std::move(m_ReflectionCameras);
  m_ReflectionCameras.clear();
  for (const auto& entry : cameras)
    if (entry.second) platform::Object::DestroyImmediate(&entry.second->gameObject());
}

}  // namespace game
