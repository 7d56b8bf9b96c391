/*
 * Every frame moves the current angles one step toward their goals and adds them to the spine's
 * pose. Goals come from the aim target or from the random-look timer, and a held target wins: the
 * frame update rewrites the goals and the timer cancels itself. Because goals and current angles
 * are kept apart, taking or losing a target does not make the spine jump.
 */
#include "agents/motion/procedural_animator.h"

#include <string>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"

namespace vandrel {

using platform::Mathf;
using platform::Transform;
using platform::Vector3;

void ProceduralAnimator::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("GetRandomLook", &ProceduralAnimator::GetRandomLook);
  table.Bind("StartGetRandomLook", &ProceduralAnimator::StartGetRandomLook);
  table.Bind("ReleaseTarget", &ProceduralAnimator::ReleaseTarget);
}

void ProceduralAnimator::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.pa, this, PerformanceCache::Switched::Aiming);
}

void ProceduralAnimator::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  if (!CheckSetUp()) return;
  if (autoPlayRandom) StartGetRandomLook();
}

bool ProceduralAnimator::CheckSetUp() {
  const char* missing = nullptr;
  if (!performanceCache) missing = "does not have a PERFORMANCE CACHE component attached.";
  else if (!bones.spine) missing = "has no spine bone set.";
  if (!missing) return true;
  // Once: the module cache switches the component on again with the agent, and it goes off again.
  if (!warned_)
    LogWarning("Procedural Animator",
               "Your AI object " + gameObject().name + " " + missing + " Procedural aiming is switched off.");
  warned_ = true;
  SetEnabled(false);
  return false;
}

void ProceduralAnimator::LateUpdate() {
  // References can be lost after Start, so they are tested each frame. A missing transform_cache
  // alone passes CheckSetUp: that frame is skipped and the component stays on.
  if (!performanceCache || !bones.spine || !performanceCache->transform_cache) {
    CheckSetUp();
    return;
  }
  UpdateGoals();
  if (allowBendUpDown) AccelerateY(diffY);
  if (allowBendLeftRight) AccelerateX(diffX);
  Transform& spine = *bones.spine;
  // Relies on the animation having rewritten the spine's rotation this frame. On a bone nothing
  // else poses, the offset would add up: a curY of 10 would give 10, 20, 30. The left-right offset
  // goes to y, the up-down offset to z.
  const Vector3 e = spine.localEulerAngles();
  spine.SetLocalEulerAngles({e.x, e.y + curX, e.z + curY});
}

void ProceduralAnimator::UpdateGoals() {
  if (hasAimTarget_ && !aimTarget) {
    // The target was destroyed: the same as letting it go.
    ReleaseTarget();
    return;
  }
  if (!aimTarget) return;
  Vector3 aimPoint = aimTarget->position();
  if (const auto* col = aimTarget->GetComponent<platform::Collider>()) aimPoint = col->bounds().center;
  // Goals in the agent's own frame, so that the bend follows the agent's facing.
  const Transform& agent = *performanceCache->transform_cache;
  const Vector3 local = agent.InverseTransformDirection(aimPoint - agent.position());
  // The goal grows with the target's offset, not with its angle: 4 units up gives 8 degrees, while
  // 20 units up gives 40, cut to the default limit of 30.
  diffY = Mathf::Clamp(local.y * 2.0f, -yLim, yLim);
  diffX = Mathf::Clamp(local.x * 2.0f, -xLim, xLim);
}

void ProceduralAnimator::SetNewTarget(Transform* target) {
  aimTarget = target;
  // With a null target isAiming is still set but this flag stays false, so UpdateGoals does not
  // release, and GetRandomLook picks nothing until ReleaseTarget is called.
  hasAimTarget_ = target != nullptr;
  isAiming = true;
}

void ProceduralAnimator::ReleaseTarget() {
  isAiming = false;
  aimTarget.reset();
  hasAimTarget_ = false;
}

void ProceduralAnimator::StartGetRandomLook() { InvokeRepeating("GetRandomLook", timeToChange, timeToChange); }

void ProceduralAnimator::GetRandomLook() {
  if (!autoPlayRandom || aimTarget) {
    // The timer ends for good here; ReleaseTarget does not bring it back, a new StartGetRandomLook
    // does.
    CancelInvoke("GetRandomLook");
    return;
  }
  if (isAiming) return;
  diffY = platform::Random::Range(-yLim, yLim);
  diffX = platform::Random::Range(-xLim, xLim);
}

float ProceduralAnimator::Ramp(float value, float goal) const {
  // Min and Max land exactly on the goal, so the value cannot swing around it: with a step of 0.1,
  // 7.95 goes to 8, not 8.05. The step is per frame, so a higher frame rate bends faster.
  if (goal > value) return Mathf::Min(value + incre, goal);
  if (goal < value) return Mathf::Max(value - incre, goal);
  return value;
}

void ProceduralAnimator::AccelerateX(float goal) { curX = Ramp(curX, goal); }

void ProceduralAnimator::AccelerateY(float goal) { curY = Ramp(curY, goal); }

void ProceduralAnimator::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Procedural Animator")
      .Number("timeToChange", &ProceduralAnimator::timeToChange)
      .Number("yLim", &ProceduralAnimator::yLim)
      .Number("xLim", &ProceduralAnimator::xLim)
      .Number("incre", &ProceduralAnimator::incre);
}

}  // namespace vandrel
