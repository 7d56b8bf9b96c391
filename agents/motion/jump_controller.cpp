/*
 * Turns nearness to a tagged scene point into one jump at a time. DelayStart collects the points
 * and starts the repeating TestForJump, which either looks for a point in reach or, with a jump
 * under way, waits for the landing. Jump leads to DoJump, at once or after a delay, and DoJump
 * applies the forces. Three flags carry a jump through these calls: isJumping, then jumpApplied_,
 * then seenInAir_; landing clears them together.
 */
#include "agents/motion/jump_controller.h"

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

namespace {
constexpr float kDelayStart = 1.0f;  // seconds from the first run to the tests
constexpr const char* kTag = "Jump Controller";
}  // namespace

// Invoke and InvokeRepeating name these methods by string, so a renamed method needs its entry
// here and its scheduling call changed together.
void JumpController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DelayStart", &JumpController::DelayStart);
  table.Bind("TestForJump", &JumpController::TestForJump);
  table.Bind("DoJump", &JumpController::DoJump);
}

void JumpController::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kDelayStart);
}

void JumpController::DelayStart() {
  // A jump reads the senses and pushes the rigidbody: without them it cannot work at all.
  const PerformanceCache* pc = performanceCache_.get();
  // Returning through this lambda also leaves DelayStart before the test timer is started.
  const auto missing = [&](const char* what) {
    LogWarning(kTag, "Your agent (" + gameObject().name + ") does not have a " + what +
                         " component attached! Please add one.");
    SetEnabled(false);
  };
  if (!pc || !pc->senses()) return missing("Awareness");
  if (!pc->rb) return missing("Rigidbody");

  jumpPoints_.clear();
  for (platform::GameObject* go : platform::GameObject::FindGameObjectsWithTag("JumpPoint"))
    jumpPoints_.emplace_back(go);
  if (jumpPoints_.empty()) {
    LogWarning(kTag,
               "No jump points set up in your scene, but your AI has a Jump Controller. Please add jump points that "
               "are tagged 'JumpPoint'");
    SetEnabled(false);
  }
  distToJumpPointSqr_ = distToJumpPoint * distToJumpPoint;
  InvokeRepeating("TestForJump", checkInterval, checkInterval);
}

// Without a cache or senses the agent counts as grounded.
bool JumpController::InAir() const {
  const PerformanceCache* pc = performanceCache_.get();
  const AgentSenses* senses = pc ? pc->senses() : nullptr;
  return senses && senses->IsInAir();
}

platform::Ref<platform::Transform> JumpController::GetNearestJumpPoint(
    const std::vector<platform::Ref<platform::GameObject>>& points) const {
  platform::Ref<platform::Transform> nearest;
  float best = platform::Mathf::Infinity;
  const platform::Vector3 here = transform().position();
  for (const auto& point : points) {
    const platform::GameObject* go = point.get();
    if (!go) continue;  // destroyed since the delayed start
    const platform::Vector3 d = go->transform().position() - here;
    const float s = platform::Vec3::Dot(d, d);
    // Both sides are squared distances, which spares a root per point. With a reach of 2 the limit
    // is 4: an offset of (1, 0, 1) gives 2 and passes, (3, 0, 0) gives 9 and fails.
    if (s < best && s <= distToJumpPointSqr_) {
      nearest = &go->transform();
      best = s;
    }
  }
  return nearest;
}

void JumpController::TestForJump() {
  const bool inAir = InAir();
  if (!isJumping) {
    if (inAir) return;
    // Replaced only between jumps, so a delayed DoJump still finds the point that started it.
    currentJumpPoint = GetNearestJumpPoint(jumpPoints_);
    if (currentJumpPoint) Jump();
    return;
  }
  // Landing counts only for a jump whose forces were applied and that was seen leaving the ground:
  // a test running before a delayed DoJump must not end the jump early.
  if (inAir) {
    if (jumpApplied_) seenInAir_ = true;
    return;
  }
  if (!jumpApplied_ || !seenInAir_) return;
  isJumping = false;
  jumpApplied_ = false;
  seenInAir_ = false;
  PerformanceCache* pc = performanceCache_.get();
  if (!pc) return;
  pc->PlayEffect(onJumpLand);
  if (MovementController* move = pc->moveMod.get()) {
    // Counterpart of the Stop in DoJump, under the same condition. Stop zeroed the speed, so the
    // agent ramps up again from 0.
    if (move->IsUsingNavMesh()) move->Resume();
    move->canRot = true;
  }
}

void JumpController::Jump() {
  // The flags are set before DoJump, which may run inside this call and set jumpApplied_ itself.
  isJumping = true;
  jumpApplied_ = false;
  seenInAir_ = false;
  if (jumpDelayTime <= 0.0f) {
    DoJump();
  } else {
    Invoke("DoJump", jumpDelayTime);
  }
}

void JumpController::DoJump() {
  PerformanceCache* pc = performanceCache_.get();
  if (!pc) return;
  // Playing the effect may destroy this component; the handle then turns empty and no member may
  // be touched.
  platform::Ref<JumpController> self(this);
  pc->PlayEffect(onJump);
  if (!self) return;
  MovementController* move = pc->moveMod.get();
  if (move && move->IsUsingNavMesh()) move->Stop();
  // The forces below act along the agent's own axes, so the turn comes first. If the point was
  // destroyed during the delay, the agent jumps the way it faces.
  if (jumpInPointDirection && currentJumpPoint) transform().SetRotation(currentJumpPoint->rotation());
  if (platform::Rigidbody* rb = pc->rb.get()) {
    rb->AddRelativeForce({0.0f, upForce, 0.0f});
    rb->AddRelativeForce({0.0f, 0.0f, forwardForce});
  }
  if (move) move->canRot = false;
  jumpApplied_ = true;
}

void JumpController::OnDrawGizmosSelected() {
  platform::Gizmos::color = distanceColor;
  platform::Gizmos::DrawWireSphere(transform().position(), distToJumpPoint);
}

void JumpController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Jump Controller")
      .Number("upForce", &JumpController::upForce)
      .Number("forwardForce", &JumpController::forwardForce)
      .Number("checkInterval", &JumpController::checkInterval)
      .Number("jumpDelayTime", &JumpController::jumpDelayTime)
      .Number("distToJumpPoint", &JumpController::distToJumpPoint);
}

}  // namespace vandrel
