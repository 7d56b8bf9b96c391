#pragma once
// Something drawn. Headless: enabling and visibility are recorded, nothing is drawn.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"

namespace platform {

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  // A copy shares the materials but owns none of them: its material() makes its own instance.
  Renderer(const Renderer& other)
      : Behaviour(other), sharedMaterials(other.sharedMaterials), localBounds(other.localBounds) {}

  std::vector<std::shared_ptr<Material>> sharedMaterials;  // may be empty
  // Extent of what is drawn in the object's local space (a unit cube by default).
  Bounds localBounds{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}};

  // The first shared material, or empty.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on first use (changes reach no other
  // renderer); empty without a material.
  std::shared_ptr<Material> material();
  // Drawn by some camera in this frame or the last.
  bool isVisible() const;
  // World-space box around localBounds.
  Bounds bounds() const;

  void Awake() override;
  void OnDestroy() override;
  // Engine: a camera is drawing it.
  void MarkDrawn(int frame) { lastDrawnFrame_ = frame; }
  // Engine: every awake renderer in awake order; entries of destroyed ones read as empty.
  static const std::vector<Ref<Renderer>>& Live();
  static void CompactLive();

 private:
  // The instance material() made; the first material is the renderer's own only while it is this one.
  std::weak_ptr<Material> instance_;
  int lastDrawnFrame_ = -1000;
};

}  // namespace platform
