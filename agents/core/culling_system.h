#pragma once
// Switches a far-away agent off and hides its renderers, checked every 2 s against the distance
// from the main camera; brings back what it switched off once the camera is in range again.

#include <vector>

#include "agents/core/base.h"
#include "agents/core/performance_cache.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Renderer;
class Transform;
}  // namespace platform

namespace vandrel {

class CullingSystem : public Base {
 public:
  bool disableRenderersAtDistance = false;
  float renderCullingRange = 50.0f;  // world units from the main camera
  bool disableAgentAtDistance = false;
  float agentCullingRange = 50.0f;  // world units from the main camera

  void BindCalls(platform::CallTable& table) override;
  // Squares the ranges and, only if a flag is set now, schedules "C" every 2 s from 2 s.
  void Start() override;
  // The culling check: agent half first, then the renderer half. Needs an enabled main camera.
  void C();

 public:
  void CheckAuthoredSettings() override;

 private:
  void CullAgent();
  void RestoreAgent();
  void HideRenderers();
  void ShowRenderers();
  void SwitchAnimatorOff();
  void RestoreAnimator();

  platform::Ref<PerformanceCache> performanceCache;
  platform::Ref<platform::Animator> agentAnimator;
  platform::Ref<platform::Transform> cachedTransform;
  float renderCullingRangeSqr = 0.0f;
  float agentCullingRangeSqr = 0.0f;
  bool renderersHidden = false;
  std::vector<platform::Ref<platform::Renderer>> hiddenRenderers;  // what the last hide switched off
  bool agentCulled = false;
  PerformanceCache::AgentSwitches switchesBeforeCull;  // what the agent had on when it was culled
  bool animatorSwitchedOff = false;                    // culling, not someone else, turned it off
};

}  // namespace vandrel
