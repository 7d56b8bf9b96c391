#include "agents/motion/wander_controller.h"

#include <cmath>
#include <string>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh.h"

namespace vandrel {

using platform::Vector3;

namespace {
constexpr float kStartDelay = 1.0f;  // seconds from the first run to the first destination
}  // namespace

void WanderController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DelayStart", &WanderController::DelayStart);
  table.Bind("ChangePaths", &WanderController::ChangePaths);
}

void WanderController::Start() {
  // The module cache runs its first run before the other modules of the agent, so it is filled.
  performanceCache = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kStartDelay);
  if (performanceCache && performanceCache->moveMod) minOffset = 2.0f * performanceCache->moveMod->stopDistance;
}

void WanderController::DelayStart() { ChangePaths(); }

void WanderController::ChangePaths() {
  Vector3 point{0.0f};
  if (NewWanderPoint(point)) wanderDestination = point;
  Invoke("ChangePaths", platform::Random::Range(minPathChangeTime, maxPathChangeTime));
}

void WanderController::Pause() { CancelInvoke(); }

void WanderController::Resume() { ChangePaths(); }

float WanderController::PushOutOfDeadZone(float value) const {
  if (value > 0.0f && value < minOffset) return minOffset;
  if (value < 0.0f && -value < minOffset) return -minOffset;
  return value;
}

bool WanderController::SnapsToMesh(const platform::GameObject& holder) const {
  // No movement controller: nothing would walk a mesh path, so the point is not snapped either.
  const MovementController* movement = holder.GetComponent<MovementController>();
  return movement && movement->useNavMesh;
}

bool WanderController::NewWanderPoint(Vector3& point) {
  // Drawn x, y, z in this order, so a seeded source gives the same points with or without the snap.
  Vector3 offset{0.0f};
  offset.x = PushOutOfDeadZone(platform::Random::Range(-maxRange, maxRange));
  offset.y = PushOutOfDeadZone(platform::Random::Range(-maxRange, maxRange));
  offset.z = PushOutOfDeadZone(platform::Random::Range(-maxRange, maxRange));

  Vector3 centre{0.0f};
  bool snap = false;
  if (wanderType == WanderType::WanderFromCustomObject) {
    if (!customObject) {
      // Once: the line would otherwise repeat at every change for the life of the agent.
      if (!customObjectWarned_)
        Log2("Wander Controller",
             gameObject().name +
                 ": Wander component needs to be properly set up! Did you forget to insert a Custom Object?  Wander "
                 "behavior will have errors if not filled out.");
      customObjectWarned_ = true;
      return false;
    }
    centre = customObject->transform().position();
    snap = SnapsToMesh(gameObject());
  } else {
    centre = transform().position();
    const MovementController* movement = performanceCache ? performanceCache->moveMod.get() : nullptr;
    snap = movement && movement->useNavMesh;
  }

  // A point above or below the ground can never be reached; only the mesh snap brings one down.
  if (!snap) offset.y = 0.0f;
  const Vector3 raw = centre + offset;
  if (!snap) {
    point = raw;
    return true;
  }
  platform::NavMeshHit hit;
  if (!platform::NavMesh::SamplePosition(raw, hit, maxRange, platform::NavMesh::WalkableArea)) return false;
  point = hit.position;
  return true;
}

void WanderController::OnDrawGizmos() {
  platform::Gizmos::color = editorColor;
  platform::Gizmos::DrawWireSphere(transform().position(), maxRange);
}

void WanderController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Wander Controller")
      .Number("maxRange", &WanderController::maxRange)
      .Number("minPathChangeTime", &WanderController::minPathChangeTime)
      .Number("maxPathChangeTime", &WanderController::maxPathChangeTime)
      .Number("idleStartTime", &WanderController::idleStartTime)
      .Number("idleTime", &WanderController::idleTime)
      .Choice("wanderType", &WanderController::wanderType, 2);
}

}  // namespace vandrel
