#include "agents/motion/movement_controller.h"

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/core/utils.h"
#include "agents/motion/movement_events.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"

namespace vandrel {

using platform::Transform;
using platform::Vector3;
namespace Vec3 = platform::Vec3;

namespace {

constexpr const char* kTag = "Movement Controller";
constexpr float kDelayStartDelay = 0.1f;     // seconds after the first run
constexpr float kFlipBackDelay = 3.0f;       // seconds an overturned agent lies before it is righted
constexpr float kMatchLookAhead = 5.0f;      // world units ahead of the match transform
constexpr float kPathDebugDuration = 15.0f;  // seconds a drawn path stays
// Sized once so that paths of ordinary length never grow the buffers.
constexpr size_t kCornerCapacity = 64;
constexpr size_t kNoiseHitCapacity = 64;
const Vector3 kZeroGoalStandIn{0.1f, 0.0f, 0.1f};

}  // namespace

void MovementController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DelayStart", &MovementController::DelayStart);
  table.Bind("FlipBack", &MovementController::FlipBack);
  table.Bind("CollisionCheckTick", &MovementController::CollisionCheckTick);
  table.Bind("ResetCollision", &MovementController::ResetCollision);
  table.Bind("EmitNoiseInterval", &MovementController::EmitNoiseInterval);
}

void MovementController::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.moveMod, this, PerformanceCache::Switched::Movement);
}

void MovementController::Awake() {
  nPathWaypoints.reserve(kCornerCapacity);
  noiseHits_.reserve(kNoiseHitCapacity);
  path_.corners.reserve(kCornerCapacity);
  FindCache();
}

void MovementController::Start() {
  // The cache may have been added after this component, so a miss at creation is tried again here.
  if (!FindCacheOrSwitchOff()) return;
  CaptureOriginalSpeeds();
  Invoke("DelayStart", kDelayStartDelay);
}

bool MovementController::FindCacheOrSwitchOff() {
  if (FindCache()) return true;
  LogWarning(kTag,
             "Your agent (" + gameObject().name + ") does not have a Performance Cache attached! Please add one.");
  SetEnabled(false);
  return false;
}

void MovementController::OnEnable() {
  // Switched off for a missing cache, it looks again when switched on again.
  if (started() && !FindCacheOrSwitchOff()) return;
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  StartProbeTimer();
  // A disable cancelled a delayed start that had not run yet; without it the agent stays locked.
  if (started() && !delayStartDone_ && !IsInvoking("DelayStart")) Invoke("DelayStart", kDelayStartDelay);
}

bool MovementController::FindCache() {
  if (!performanceCache) performanceCache = GetComponent<PerformanceCache>();
  return static_cast<bool>(performanceCache);
}

void MovementController::CaptureOriginalSpeeds() {
  if (originalsCaptured_) return;
  originalTopSpeed = topSpeed;
  originalAcceleration = acceleration;
  originalsCaptured_ = true;
}

void MovementController::DelayStart() {
  if (!performanceCache || !performanceCache->avatar) updateAnimator = false;
  speed = 0.0f;
  CaptureOriginalSpeeds();
  originalMatchDestRotation = matchDestRotation;
  originalLocalRotOnArrive = localRotOnArrive;
  if (pathfindingMethod != PathfindingMethod::Standard) useNavMesh = false;
  DisableProbesWithoutSensor();
  moveLocked = false;
  delayStartDone_ = true;
}

bool MovementController::InAir() const {
  // An agent without senses cannot be told to be airborne, so it counts as grounded.
  const AgentSenses* senses = performanceCache ? performanceCache->senses() : nullptr;
  return senses && senses->IsInAir();
}

void MovementController::FixedUpdate() {
  if (!performanceCache) return;
  PerformanceCache& cache = *performanceCache;
  if (cutSpeedInAir && InAir()) targetSpeed = 0.0f;
  CheckOverturned();
  if (moveLocked || !cache.isReady) return;

  distToDest = Vec3::Distance(transform().position(), destination);
  if (canMove) {
    UpdateSpeed();
  } else if (brakingToStop_) {
    RampToward(0.0f);
    if (speed <= 0.0f) {
      brakingToStop_ = false;
      isMoving = false;
    }
  }
  CheckArrival();
  Transform* agent = cache.transform_cache.get();
  if (agent && canRot) Turn(*agent);
  if (agent && speed > 0.0f) Move(*agent);
  UpdateAnimator();
}

void MovementController::CheckOverturned() {
  const bool watched = (stopIfOverturned && performanceCache->transform_cache) || autoCorrectIfFlipped;
  if (!watched) return;
  if (Vec3::Dot(transform().up(), Vec3::down) <= 0.0f) return;
  // One righting at a time: a pile of them would keep releasing the lock long after the first.
  if (autoCorrectIfFlipped && !IsInvoking("FlipBack")) Invoke("FlipBack", kFlipBackDelay);
  if (stopIfOverturned) moveLocked = true;
}

void MovementController::UpdateSpeed() {
  if (topSpeed < targetSpeed) targetSpeed = topSpeed;
  RampToward(targetSpeed);
}

void MovementController::RampToward(float target) {
  if (speed < target) {
    if (speed + acceleration > target) {
      speed = target;
      return;
    }
    SendCustomEvent(customScriptEvents.functionOnAccelerate);
    speed += acceleration;
    return;
  }
  if (speed > target) {
    if (speed - brakeDeceleration < target) {
      speed = target;
      return;
    }
    SendCustomEvent(customScriptEvents.functionOnDecelerate);
    speed -= brakeDeceleration;
  }
}

void MovementController::CheckArrival() {
  if (distToDest > stopDistance) {
    hasArrived = false;
    targetSpeed = topSpeed;
    return;
  }
  if (pathfindingMethod == PathfindingMethod::Custom) return;
  // Signed, so that an empty corner list counts as a finished way instead of wrapping around.
  const int lastCorner = static_cast<int>(nPathWaypoints.size()) - 1;
  if (pathfindingMethod == PathfindingMethod::Standard && pathCornerIndex < lastCorner) {
    ++pathCornerIndex;
    destination = nPathWaypoints[static_cast<size_t>(pathCornerIndex)];
    hasArrived = false;
    targetSpeed = topSpeed;
    return;
  }
  targetSpeed = 0.0f;
  isMoving = false;
  hasArrived = true;
  StopSendingNoise();
}

void MovementController::Turn(Transform& agent) {
  // Copying the cover's facing only makes sense at the spot itself, and only with something to copy.
  if (matchDestRotation && hasArrived && matchTransform) {
    agent.LookAt(matchTransform->position() + matchTransform->forward() * kMatchLookAhead);
    return;
  }
  if (!faceDestination) return;
  Vector3 avoid{0.0f};
  if (AvoidanceTarget(avoid)) {
    RotateTowards(avoid);
  } else if (customRotation) {
    RotateTowards(rotDestination);
  } else {
    RotateTowards(destination);
  }
}

void MovementController::RotateTowards(Vector3 point) {
  if (doNotRotateInAir && InAir()) return;
  Transform& agent = transform();
  const Vector3 position = agent.position();
  if (constantYRotation) point.y = position.y;
  const Vector3 d = point - position;
  if (d == Vec3::zero) return;
  const float t = platform::Time::fixedDeltaTime * rotateSpeed;
  agent.SetRotation(platform::Quat::Slerp(agent.rotation(), platform::Quat::LookRotation(d), t));
}

void MovementController::Move(Transform& agent) {
  SendCustomEvent(customScriptEvents.functionOnMove);
  const float step = speed * platform::Time::fixedDeltaTime;
  const Vector3 position = agent.position();
  if (customRotation) {
    agent.SetPosition(Vec3::MoveTowards(position, destination, step));
  } else {
    agent.SetPosition(position + agent.forward() * step);
  }
  SpinWheels();
  isMoving = true;
  StartSendingNoise();
}

void MovementController::SpinWheels() {
  if (!spinWheelsOnMove) return;
  const float degrees = platform::Time::fixedDeltaTime * speed * wheelSpinSpeedMultiplier;
  for (const platform::Ref<Transform>& wheel : wheels) {
    if (wheel) wheel->Rotate(Vec3::right, degrees, platform::Space::Self);
  }
}

void MovementController::UpdateAnimator() {
  if (!updateAnimator || pathfindingMethod == PathfindingMethod::Custom) return;
  if (!performanceCache || !performanceCache->transform_cache || !performanceCache->avatar) return;
  platform::Animator& animator = *performanceCache->avatar;
  if (!animatorSpeedName.empty()) animator.SetFloat(animatorSpeedName, speed);
  if (!animatorBackwardBool.empty()) {
    const bool inFront = Utils::IsDestinationInFront(*performanceCache->transform_cache, destination) == 1;
    animator.SetBool(animatorBackwardBool, !inFront);
  }
}

void MovementController::SendCustomEvent(const std::string& name) {
  if (name.empty()) return;
  gameObject().SendMessage(name, {}, platform::SendMessageOptions::RequireReceiver);
}

void MovementController::MoveTo(Vector3 point) {
  if (point == Vec3::zero) point = kZeroGoalStandIn;
  if (finalNavDest != Vec3::zero && finalNavDest == point) return;
  if (!PathToDestExists(point)) {
    // Coasting on at full speed toward nowhere is worse than standing: ramp down to a stop.
    canMove = false;
    brakingToStop_ = true;
    return;
  }
  if (pathfindingMethod == PathfindingMethod::Standard) {
    finalNavDest = point;
    destination = nPathWaypoints.front();
    pathCornerIndex = 0;
  } else {
    destination = finalNavDest = point;
  }
  hasArrived = false;
  canMove = true;
  faceDestination = true;
  brakingToStop_ = false;
  // The facing on arrival (matchDestRotation, the match transform) is left to whoever set it, so a
  // script may set it before or after the move.
}

bool MovementController::PathToDestExists(Vector3 point) {
  SendCustomEvent(customScriptEvents.functionOnCalculatePath);
  switch (pathfindingMethod) {
    case PathfindingMethod::Simple: return true;
    case PathfindingMethod::Custom:
      if (moveEvents) return moveEvents->DoesPathExist(point);
      if (!missingHookWarned_) {
        LogWarning(kTag, "Your agent (" + gameObject().name +
                             ") uses Custom pathfinding but has no Movement Events set! Every way counts as open.");
        missingHookWarned_ = true;
      }
      return true;
    case PathfindingMethod::Standard: return StandardPathExists(point);
  }
  return false;
}

bool MovementController::StandardPathExists(Vector3 point) {
  const bool found =
      platform::NavMesh::CalculatePath(transform().position(), point, platform::NavMesh::AllAreas, path_);
  // A path without corners gives nothing to drive along, so it counts as none.
  if (!found || path_.corners.empty()) {
    SendCustomEvent(customScriptEvents.functionOnPathNotValid);
    return false;
  }
  nPathWaypoints.assign(path_.corners.begin(), path_.corners.end());
  if (!drawPathDebug) return true;
  for (size_t i = 1; i < nPathWaypoints.size(); ++i) {
    platform::Debug::DrawLine(nPathWaypoints[i - 1], nPathWaypoints[i], platform::Color::red(), kPathDebugDuration);
  }
  return true;
}

void MovementController::Resume() {
  canMove = true;
  targetSpeed = topSpeed;
  brakingToStop_ = false;
  // A zero goal means none was ever given: driving to its stand-in point would be an invented move.
  if (pathfindingMethod == PathfindingMethod::Standard && finalNavDest != Vec3::zero) MoveTo(finalNavDest);
}

void MovementController::ResumeOriginalDestination() {
  canMove = true;
  targetSpeed = topSpeed;
  brakingToStop_ = false;
  if (pathfindingMethod == PathfindingMethod::Standard && originalDestination != Vec3::zero) {
    MoveTo(originalDestination);
  }
}

void MovementController::SetOriginalDestination(Vector3 point) { originalDestination = point; }

void MovementController::Stop() {
  canMove = false;
  isMoving = false;
  targetSpeed = 0.0f;
  speed = 0.0f;
  brakingToStop_ = false;
}

void MovementController::Brake() { targetSpeed = 0.0f; }

void MovementController::MoveLock() {
  moveLocked = true;
  speed = 0.0f;
  UpdateAnimator();
}

void MovementController::ReleaseMoveLock() { moveLocked = false; }

void MovementController::MoveForwardOnly() {
  hasArrived = false;
  moveForward = true;
  canMove = true;
  hasAlmostArrived = false;
  brakingToStop_ = false;
}

void MovementController::Strafe() {
  const int a = platform::Random::Range(-2, 2);
  const Transform& agent = transform();
  MoveTo(agent.position() + agent.right() * static_cast<float>(a));
  if (!updateAnimator || a == 0) return;
  if (!performanceCache || !performanceCache->avatar) return;
  performanceCache->avatar->SetInteger(animatorStrafeInt, a < 0 ? -1 : 1);
}

void MovementController::FlipBack() {
  // Keeping only the w part of the rotation always normalises to the upright rotation facing the
  // world's forward axis (w = 0 included), so that rotation is set directly.
  transform().SetRotation(platform::Quat::identity);
  moveLocked = false;
}

void MovementController::SetNewTopSpeed(float value) {
  CaptureOriginalSpeeds();
  topSpeed = value;
}

void MovementController::SetTopSpeedMultiplier(float factor) {
  CaptureOriginalSpeeds();
  topSpeed = originalTopSpeed * factor;
}

void MovementController::ResetTopSpeed() {
  CaptureOriginalSpeeds();
  topSpeed = originalTopSpeed;
}

void MovementController::SetNewOriginalTopSpeed(float value) {
  CaptureOriginalSpeeds();
  originalTopSpeed = value;
}

void MovementController::SetNewAcceleration(float value) {
  CaptureOriginalSpeeds();
  acceleration = value;
}

void MovementController::ResetAcceleration() {
  CaptureOriginalSpeeds();
  acceleration = originalAcceleration;
}

void MovementController::RotateTo(Vector3 point) {
  if (constantYRotation) point.y = transform().position().y;
  rotDestination = point;
  canRot = true;
}

void MovementController::SetMatchTransformRotation(platform::Ref<Transform> target) { matchTransform = target; }

void MovementController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Movement Controller")
      .Number("topSpeed", &MovementController::topSpeed)
      .Number("stopDistance", &MovementController::stopDistance)
      .Number("acceleration", &MovementController::acceleration)
      .Number("brakeDeceleration", &MovementController::brakeDeceleration)
      .Number("rotateSpeed", &MovementController::rotateSpeed)
      .Number("wheelSpinSpeedMultiplier", &MovementController::wheelSpinSpeedMultiplier)
      .Number("detectionDistance", &MovementController::detectionDistance)
      .Number("obstacleAvoidanceUpdateTime", &MovementController::obstacleAvoidanceUpdateTime)
      .Number("sendNoiseInterval", &MovementController::sendNoiseInterval)
      .Number("baseNoiseDistance", &MovementController::baseNoiseDistance)
      .Number("noiseSpeedMultiplier", &MovementController::noiseSpeedMultiplier)
      .Choice("pathfindingMethod", &MovementController::pathfindingMethod, 3)
      .Choice("motorType", &MovementController::motorType, 1)
      .Choice("obstacleAvoidance", &MovementController::obstacleAvoidance, 3);
}

}  // namespace vandrel
