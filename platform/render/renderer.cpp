/*
 * Keeps the global list of awake renderers that cameras walk by index, and supplies each
 * renderer's materials and world box. Awake appends and OnDestroy only empties the entry, so
 * positions hold during a walk.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

namespace {
std::vector<Ref<Renderer>>& LiveList() {
  static auto* list = new std::vector<Ref<Renderer>>();
  return *list;
}
}  // namespace

const std::vector<Ref<Renderer>>& Renderer::Live() { return LiveList(); }

// Shifts later entries down, so it must run only after the cameras have finished.
void Renderer::CompactLive() {
  std::erase_if(LiveList(), [](const Ref<Renderer>& r) { return !r; });
}

void Renderer::Awake() { LiveList().emplace_back(this); }

void Renderer::OnDestroy() {
  // Only marked here: a camera may be walking the list right now.
  for (auto& r : LiveList())
    if (r == this) r.reset();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials.front() = std::move(m);
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
  // The first call puts a private copy in the first slot, and later calls return it. If another
  // material is assigned there, the two differ and the next call copies again.
  if (instance_.lock() != sharedMaterials.front()) {
    auto copy = std::make_shared<Material>(*sharedMaterials.front());
    copy->name += " (Instance)";
    sharedMaterials.front() = copy;
    instance_ = copy;
  }
  return sharedMaterials.front();
}

// A renderer drawn in frame 9 still counts as visible in frame 10, before that frame's cameras
// run, but not in 11.
bool Renderer::isVisible() const { return lastDrawnFrame_ >= Time::frameCount - 1; }

Bounds Renderer::bounds() const {
  const Matrix4x4 m = transform().localToWorldMatrix();
  Vector3 lo(Mathf::Infinity), hi(-Mathf::Infinity);
  // Rotation can make any corner the extreme one: extents (1, 1, 1) turned 45 degrees about y
  // become about (1.41, 1, 1.41).
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner = localBounds.center + Vector3((i & 1) ? localBounds.extents.x : -localBounds.extents.x,
                                                        (i & 2) ? localBounds.extents.y : -localBounds.extents.y,
                                                        (i & 4) ? localBounds.extents.z : -localBounds.extents.z);
    const Vector3 w = Mat4::MultiplyPoint3x4(m, corner);
    lo = Vec3::Min(lo, w);
    hi = Vec3::Max(hi, w);
  }
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace platform
