#pragma once
// What the cameras rendered in the latest frame that rendered anything: one view per camera render,
// with the renderers each one drew. For tests and the runner.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/render_texture.h"

namespace platform {

class Camera;
class Renderer;

struct RenderedView {
  Ref<Camera> camera;
  std::weak_ptr<RenderTexture> target;  // empty: the screen
  bool toScreen = true;
  int cullingMask = -1;
  bool invertCulling = false;
  int pixelLightCount = 0;
  int frame = 0;
};

struct RenderLog {
  static const std::vector<RenderedView>& Views();
  // Renderers drawn in the view with this index, in drawing order.
  static std::vector<Renderer*> Drawn(size_t view);
  // Times `camera` rendered, and whether one of those renders drew `renderer`.
  static int RenderCount(const Camera& camera);
  static bool WasDrawnBy(const Camera& camera, const Renderer& renderer);
  static void Clear();

  // Engine: recording.
  static size_t BeginView(Camera& camera);
  static void AddDrawn(size_t view, Renderer& renderer);
};

}  // namespace platform
