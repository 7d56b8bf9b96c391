/*
 * Records one frame of rendering at a time: a camera calls BeginView, then passes the index it got
 * to AddDrawn for each renderer it draws. The first BeginView of a new frame drops the old
 * records, so until then the queries answer for the earlier frame. Draws name their view by index,
 * so both lists must be cleared together.
 */
#include "platform/render/render_log.h"

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {
struct DrawnEntry {
  size_t view;
  Ref<Renderer> renderer;
};
// Views and drawn entries are kept in two flat lists that are cleared, not freed, each frame.
struct LogState {
  std::vector<RenderedView> views;
  std::vector<DrawnEntry> drawn;
  int frame = -1;
};
LogState& L() {
  static auto* s = new LogState();
  return *s;
}
}  // namespace

const std::vector<RenderedView>& RenderLog::Views() { return L().views; }

std::vector<Renderer*> RenderLog::Drawn(size_t view) {
  std::vector<Renderer*> out;
  // A nested render puts its entries among the outer view's, so the whole list is scanned.
  for (const auto& d : L().drawn)
    if (d.view == view && d.renderer) out.push_back(d.renderer.get());
  return out;
}

int RenderLog::RenderCount(const Camera& camera) {
  int n = 0;
  for (const auto& v : L().views) n += v.camera == &camera ? 1 : 0;
  return n;
}

bool RenderLog::WasDrawnBy(const Camera& camera, const Renderer& renderer) {
  for (const auto& d : L().drawn)
    if (d.renderer == &renderer && L().views[d.view].camera == &camera) return true;
  return false;
}

void RenderLog::Clear() {
  L().views.clear();
  L().drawn.clear();
  L().frame = -1;
}

size_t RenderLog::BeginView(Camera& camera) {
  LogState& s = L();
  if (s.frame != Time::frameCount) {
    s.views.clear();
    s.drawn.clear();
    s.frame = Time::frameCount;
  }
  RenderedView v;
  v.camera = &camera;
  v.target = camera.targetTexture;
  // Stored separately because the weak target also reads as empty once its texture is gone.
  v.toScreen = camera.targetTexture == nullptr;
  v.cullingMask = camera.cullingMask;
  v.invertCulling = GL::invertCulling;
  v.pixelLightCount = QualitySettings::pixelLightCount;
  v.frame = Time::frameCount;
  s.views.push_back(v);
  // An index stays valid when a nested render grows the list; a reference might not.
  return s.views.size() - 1;
}

void RenderLog::AddDrawn(size_t view, Renderer& renderer) { L().drawn.push_back({view, Ref<Renderer>(&renderer)}); }

}  // namespace platform
