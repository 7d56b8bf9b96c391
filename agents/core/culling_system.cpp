#include "agents/core/culling_system.h"
#include "agents/core/authored_settings.h"

#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace vandrel {

namespace {
constexpr float kCheckInterval = 2.0f;  // seconds between checks, and before the first
}  // namespace

void CullingSystem::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("C", &CullingSystem::C);
}

void CullingSystem::Start() {
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  performanceCache = GetComponent<PerformanceCache>();
  agentAnimator = GetComponent<platform::Animator>();
  cachedTransform = &transform();
  renderCullingRangeSqr = renderCullingRange * renderCullingRange;
  agentCullingRangeSqr = agentCullingRange * agentCullingRange;
  if (disableAgentAtDistance || disableRenderersAtDistance) InvokeRepeating("C", kCheckInterval, kCheckInterval);
}

void CullingSystem::C() {
  platform::Camera* camera = platform::Camera::main();
  if (!camera || !camera->isActiveAndEnabled() || !cachedTransform) return;
  const platform::Vector3 offset = camera->transform().position() - cachedTransform->position();
  const float distanceSqr = platform::Vec3::SqrMagnitude(offset);

  if (disableAgentAtDistance) {
    if (distanceSqr > agentCullingRangeSqr && !agentCulled) CullAgent();
    else if (distanceSqr <= agentCullingRangeSqr && agentCulled) RestoreAgent();
  }
  if (disableRenderersAtDistance) {
    if (distanceSqr > renderCullingRangeSqr && !renderersHidden) HideRenderers();
    else if (distanceSqr <= renderCullingRangeSqr && renderersHidden) ShowRenderers();
  }
}

void CullingSystem::CullAgent() {
  // Without a cache there is nothing to switch; the next check tries again.
  if (!performanceCache) return;
  switchesBeforeCull = performanceCache->CaptureAgentSwitches();
  performanceCache->DisableAgent();
  SwitchAnimatorOff();
  agentCulled = true;
}

void CullingSystem::RestoreAgent() {
  if (performanceCache) performanceCache->RestoreAgent(switchesBeforeCull);
  RestoreAnimator();
  agentCulled = false;
}

void CullingSystem::HideRenderers() {
  hiddenRenderers.clear();
  // Renderers already off were hidden on purpose; only the ones switched off here come back.
  for (platform::Renderer* renderer : GetComponentsInChildren<platform::Renderer>(false)) {
    if (!renderer->enabled()) continue;
    renderer->SetEnabled(false);
    hiddenRenderers.emplace_back(renderer);
  }
  SwitchAnimatorOff();
  renderersHidden = true;
}

void CullingSystem::ShowRenderers() {
  platform::Debug::Log("showing renders");
  for (const auto& renderer : hiddenRenderers)
    if (renderer) renderer->SetEnabled(true);
  hiddenRenderers.clear();
  RestoreAnimator();
  renderersHidden = false;
}

void CullingSystem::SwitchAnimatorOff() {
  if (!agentAnimator || !agentAnimator->enabled()) return;
  agentAnimator->SetEnabled(false);
  animatorSwitchedOff = true;
}

void CullingSystem::RestoreAnimator() {
  // Either half may bring the animator back, as long as culling was what turned it off.
  if (!animatorSwitchedOff) return;
  animatorSwitchedOff = false;
  if (agentAnimator) agentAnimator->SetEnabled(true);
}

void CullingSystem::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Culling System")
      .Number("renderCullingRange", &CullingSystem::renderCullingRange)
      .Number("agentCullingRange", &CullingSystem::agentCullingRange);
}

}  // namespace vandrel
