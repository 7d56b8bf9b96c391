#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/gl.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_log.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture2d.h"

namespace platform {

namespace {

struct CameraState {
  std::vector<Ref<Camera>> live;  // awake cameras, creation order
  std::vector<Camera*> order;     // scratch: this frame's cameras by depth
  std::vector<Ref<Camera>> refs;  // scratch: the same as handles
  Camera* current = nullptr;
};

CameraState& C() {
  static auto* s = new CameraState();
  return *s;
}

class RenderSubsystem : public Subsystem {
 public:
  void Render() override {
    CameraState& s = C();
    s.order.clear();
    for (auto& r : s.live)
      if (Camera* c = r.get(); c && c->isActiveAndEnabled()) s.order.push_back(c);
    // Creation breaks depth ties, so the order is total and a plain sort (which, unlike a stable
    // one, takes no buffer) is enough.
    std::sort(s.order.begin(), s.order.end(), [](const Camera* a, const Camera* b) {
      if (a->depth != b->depth) return a->depth < b->depth;
      return a->creationSeq() < b->creationSeq();
    });
    // Handles, because a camera rendered earlier may destroy a later one in its callbacks.
    s.refs.clear();
    for (Camera* c : s.order) s.refs.emplace_back(c);
    for (const Ref<Camera>& ref : s.refs)
      if (ref && ref->isActiveAndEnabled()) ref->Render();
    std::erase_if(s.live, [](const Ref<Camera>& r) { return !r; });
    Renderer::CompactLive();
  }
  void Reset() override {
    C().live.clear();
    C().order.clear();
    C().refs.clear();
    C().current = nullptr;
    GL::invertCulling = false;
    Screen::Reset();
    QualitySettings::Reset();
    Texture2D::ClearRegistered();
    RenderLog::Clear();
  }
};

// Registered when this file is linked in, before main, so that the engine's list of subsystems never
// grows while one of its hooks is running.
const bool kRegistered = [] {
  Engine::Get().AddSubsystem(new RenderSubsystem());
  return true;
}();

Vector4 Row(const Matrix4x4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

void SetRow(Matrix4x4& m, int i, const Vector4& r) {
  m[0][i] = r.x;
  m[1][i] = r.y;
  m[2][i] = r.z;
  m[3][i] = r.w;
}

float SignOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Whether a world box can show in a view: not every corner lies beyond one clip plane.
bool InView(const Matrix4x4& viewProjection, const Bounds& b) {
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner =
        b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                           (i & 4) ? b.extents.z : -b.extents.z);
    const Vector4 c = viewProjection * Vector4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// Tells the enabled behaviours of the renderer's object that `camera` is about to draw it.
void NotifyWillRender(Renderer& renderer) {
  GameObject& go = renderer.gameObject();
  for (size_t k = 0; k < go.components().size(); ++k) {
    auto* b = dynamic_cast<Behaviour*>(go.components()[k].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    Ref<Behaviour> alive(b);
    b->OnWillRenderObject();
    if (!alive) return;  // the callback tore the object down
  }
}

}  // namespace

Camera* Camera::main() {
  Camera* best = nullptr;
  for (auto& r : C().live) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
    if (!best || c->creationSeq() < best->creationSeq()) best = c;
  }
  return best;
}

Camera* Camera::current() { return C().current; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (auto& r : C().live)
    if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->creationSeq() < b->creationSeq(); });
  return out;
}

void Camera::Awake() { C().live.emplace_back(this); }

void Camera::OnDestroy() {
  for (auto& r : C().live)
    if (r == this) r.reset();
  if (C().current == this) C().current = nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  // An empty view (a texture of no size) must not give a zero aspect: projections divide by it.
  const int w = pixelWidth();
  const int h = pixelHeight();
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float a) { aspect_ = a > 0.0f ? a : 0.0f; }
void Camera::ResetAspect() { aspect_ = 0.0f; }

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (hasView_) return view_;
  return glm::inverse(Mat4::TRS(transform().position(), transform().rotation(), Vec3::one));
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  hasView_ = true;
}

void Camera::ResetWorldToCameraMatrix() { hasView_ = false; }

Matrix4x4 Camera::cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
  if (hasProjection_) return projection_;
  const float a = aspect();
  if (orthographic) {
    const float h = orthographicSize;
    return Mat4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  hasProjection_ = true;
}

void Camera::ResetProjectionMatrix() { hasProjection_ = false; }

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
  Matrix4x4 m = projectionMatrix();
  // The far corner of the frustum on the plane's visible side, in camera space.
  const Vector4 q = glm::inverse(m) * Vector4(SignOf(clipPlane.x), SignOf(clipPlane.y), 1.0f, 1.0f);
  const float facing = glm::dot(clipPlane, q);
  if (std::fabs(facing) < 1e-12f) return m;  // a plane through that corner: no oblique frustum exists
  // Near plane (row 3 + row 4) becomes the clip plane; the far plane (row 4 - row 3) meets q.
  const Vector4 c = clipPlane * (2.0f * glm::dot(Row(m, 3), q) / facing);
  SetRow(m, 2, c - Row(m, 3));
  return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  const Vector4 eye = worldToCameraMatrix() * Vector4(p, 1.0f);
  Vector4 clip = projectionMatrix() * eye;
  if (std::fabs(clip.w) < 1e-12f) clip.w = clip.w < 0.0f ? -1e-12f : 1e-12f;
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  const Vector3 v = WorldToViewportPoint(p);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Matrix4x4 proj = projectionMatrix();
  // Depth in normalised device units for a point at camera-space depth v.z.
  const Vector4 onAxis = proj * Vector4(0.0f, 0.0f, v.z, 1.0f);
  const float ndcZ = onAxis.w != 0.0f ? onAxis.z / onAxis.w : 0.0f;
  const Vector4 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, ndcZ, 1.0f);
  const Vector4 w = glm::inverse(proj * worldToCameraMatrix()) * ndc;
  return w.w != 0.0f ? Vector3(w) / w.w : Vector3(w);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  const float w = static_cast<float>(std::max(1, pixelWidth()));
  const float h = static_cast<float>(std::max(1, pixelHeight()));
  return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

void Camera::Render() {
  CameraState& s = C();
  Camera* outer = s.current;
  s.current = this;
  Ref<Camera> self(this);
  const size_t view = RenderLog::BeginView(*this);
  if (targetTexture) targetTexture->MarkRendered();
  const Matrix4x4 viewProjection = projectionMatrix() * worldToCameraMatrix();
  const int mask = cullingMask;
  const auto& live = Renderer::Live();
  // Renderers added while this view renders (a nested render's objects) wait for the next view.
  const size_t n = live.size();
  for (size_t i = 0; i < n && self; ++i) {
    Renderer* r = live[i].get();
    if (!r || !r->isActiveAndEnabled()) continue;
    if ((mask & (1 << r->gameObject().layer)) == 0) continue;
    if (!InView(viewProjection, r->bounds())) continue;
    Ref<Renderer> alive(r);
    s.current = this;
    NotifyWillRender(*r);
    if (!alive) continue;
    r->MarkDrawn(Time::frameCount);
    RenderLog::AddDrawn(view, *r);
  }
  s.current = outer;
}

}  // namespace platform
