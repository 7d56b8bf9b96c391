#pragma once
// Finds cover for the brain: the nearest authored spot (objects tagged "CoverSpot") within reach, the
// nearest surface met by a fan of rays along the agent's own axes, or the nearer of the two.
//
// Cost of one search (only when the brain asks): one distance per authored spot and four or eight
// ray casts into a buffer sized once; nothing is kept between searches.

#include <string>
#include <vector>

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/physics/collision.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

class CoverController : public Base {
 public:
  enum class CoverSizePreference : int { LetAIDecide = 0, Low = 1, Medium = 2, High = 3 };
  enum class CoverLocationMode : int { DynamicAndManual = 0, DynamicOnly = 1, ManualOnly = 2 };

  // Authored settings.
  float proximity = 50.0f;  // world units: farthest authored spot considered, and the length of every ray
  CoverSizePreference sizePreference = CoverSizePreference::LetAIDecide;  // height of the rays
  CoverLocationMode coverLocation = CoverLocationMode::DynamicAndManual;
  bool useDeepAnalysis = true;  // four diagonal rays besides the four along the axes
  std::string onMovingToCover;  // effect the brain plays when it sends the agent to cover; empty: none
  platform::Color editorColor = platform::Color::yellow();
  bool matchCoverPointRotation = true;  // carried for authors; read by nothing

  void RegisterWith(PerformanceCache& cache) override { PerformanceCache::Claim(cache.coverMod, this); }
  void Awake() override;
  void Start() override;
  void OnDrawGizmos() override;

  // The chosen cover position by `coverLocation`; the zero vector when there is none (so a spot at
  // the world origin counts as none).
  platform::Vector3 GetBestCoverSpot();
  // The authored spot the last search chose, or null: the ray result won, nothing was in reach, or
  // the spot is gone.
  platform::Transform* GetCurrentManualCoverTransform() const { return currentManualSpot.get(); }

  // Read-outs of private state, for scripts and tests.
  float RayHeight() const { return rayHeight; }
  const std::vector<platform::Ref<platform::GameObject>>& ManualSpots() const { return manualSpots; }

 public:
  void CheckAuthoredSettings() override;

 private:
  // Nearest authored spot within `proximity`; sets currentManualSpot. Zero: none.
  platform::Vector3 ManualSearch();
  // Nearest ray hit on anything but the agent itself. Zero: none.
  platform::Vector3 RaySearch();
  // The first hit along one ray that is not one of the agent's own colliders.
  const platform::RaycastHit* FirstForeignHit(const platform::Vector3& origin, const platform::Vector3& direction);
  platform::Transform& AgentTransform() const;

  platform::Ref<PerformanceCache> performanceCache;
  // Every object tagged "CoverSpot" at the first run; entries may be destroyed since.
  std::vector<platform::Ref<platform::GameObject>> manualSpots;
  float rayHeight = 0.6f;  // world units above the agent's position
  platform::Ref<platform::Transform> currentManualSpot;
  std::vector<platform::RaycastHit> hits_;  // scratch of one ray, empty between searches
};

}  // namespace vandrel
