// The movement controller's obstacle probes and movement noise.

#include "agents/core/log.h"
#include "agents/core/noise_alert.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/exclude_from_obstacle_avoidance.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel {

using platform::Vector3;
namespace Vec3 = platform::Vec3;

namespace {
constexpr float kFirstProbeDelay = 1.0f;  // seconds from enabling to the first probe run
constexpr float kAvoidLookAhead = 5.0f;   // world units ahead along the avoidance direction
}  // namespace

void MovementController::StartProbeTimer() {
  // An avoidance left over from before a disable has no reset pending: it starts clear.
  avoidingObstacle = false;
  InvokeRepeating("CollisionCheckTick", kFirstProbeDelay, obstacleAvoidanceUpdateTime);
}

void MovementController::DisableProbesWithoutSensor() {
  if (!collisionSensorPosition) obstacleAvoidance = ObstacleAvoidance::None;
}

bool MovementController::AvoidanceTarget(Vector3& point) const {
  if (!avoidingObstacle || avoidDirection == Vec3::zero) return false;
  point = transform().position() + avoidDirection * kAvoidLookAhead;
  return true;
}

bool MovementController::CountsAsObstacle(const platform::RaycastHit& hit, bool exemptTarget) const {
  if (!hit.collider) return false;
  const platform::GameObject& met = hit.collider->gameObject();
  if (met.GetComponent<ExcludeFromObstacleAvoidance>()) return false;
  if (exemptTarget) {
    const AgentTargeting* targeting = performanceCache ? performanceCache->targeting() : nullptr;
    if (targeting && targeting->CurrentTarget() == &met) return false;
  }
  return true;
}

bool MovementController::IsObstacleAhead() {
  const platform::Transform* sensor = collisionSensorPosition.get();
  if (!sensor) return false;
  const Vector3 from = sensor->position();
  const Vector3 right = sensor->right();
  probeEndCentre = from + sensor->forward() * detectionDistance;
  probeEndLeft = probeEndCentre - right;
  probeEndRight = probeEndCentre + right;

  // Each probe that meets something decides the answer; the free side is the end of a side probe
  // that met nothing, else a right angle away from what was met.
  platform::RaycastHit& hit = lastProbeHit;
  // Away from the middle of what was met: the hit point itself lies on the probe line.
  const auto turnAway = [&] {
    const Vector3 obstacle = hit.collider ? hit.collider->bounds().center : hit.point;
    avoidDirection = right * (Vec3::Dot(obstacle - from, right) > 0.0f ? -1.0f : 1.0f);
  };
  if (platform::Physics::Linecast(from, probeEndCentre, hit)) {
    if (!CountsAsObstacle(hit, true)) return false;  // the side probes are not tried after a centre hit
    turnAway();
    return true;
  }
  if (obstacleAvoidance != ObstacleAvoidance::High) return false;
  if (platform::Physics::Linecast(from, probeEndLeft, hit)) {
    if (!CountsAsObstacle(hit, false)) return false;
    turnAway();
    return true;
  }
  if (platform::Physics::Linecast(from, probeEndRight, hit)) {
    if (!CountsAsObstacle(hit, false)) return false;
    avoidDirection = Vec3::Normalize(probeEndLeft - from);
    return true;
  }
  return false;
}

void MovementController::CollisionCheckTick() {
  if (pathfindingMethod == PathfindingMethod::Custom || obstacleAvoidance == ObstacleAvoidance::None) return;
  if (!IsObstacleAhead()) return;
  // One reset per run of hits: avoiding ends avoidResetDelay after the first.
  if (!avoidingObstacle) Invoke("ResetCollision", avoidResetDelay);
  avoidingObstacle = true;
}

void MovementController::StartSendingNoise() {
  if (!sendNoise || isSending) return;
  InvokeRepeating("EmitNoiseInterval", sendNoiseInterval, sendNoiseInterval);
  isSending = true;
}

void MovementController::StopSendingNoise() {
  if (!isSending) return;
  CancelInvoke("EmitNoiseInterval");
  isSending = false;
}

void MovementController::EmitNoiseInterval() {
  if (!sendNoise) {
    StopSendingNoise();
    return;
  }
  const AgentSenses* own = performanceCache ? performanceCache->senses() : nullptr;
  if (!own) {
    // Who counts as a friend is the agent's own senses' to say: without them the noise goes off.
    if (!noiseWarned_) {
      LogWarning("Movement Controller", "Your agent (" + gameObject().name +
                                            ") does not have a Awareness component attached! Movement noise is off.");
      noiseWarned_ = true;
    }
    sendNoise = false;
    StopSendingNoise();
    return;
  }
  const float radius = baseNoiseDistance + noiseSpeedMultiplier * speed;
  AlertListeners(*own, transform().position(), radius, noiseHits_);
}

void MovementController::OnDrawGizmosSelected() {
  platform::Gizmos::color = noiseDistColor;
  platform::Gizmos::DrawWireSphere(transform().position(), baseNoiseDistance);
}

}  // namespace vandrel
