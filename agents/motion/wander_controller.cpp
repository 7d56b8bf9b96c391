#include "agents/motion/wander_controller.h"

#include <string>

#include "agents/core/log.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh.h"

namespace vandrel {

namespace {
constexpr const char* kTag = "Wander Controller";
constexpr float kFirstChangeDelay = 1.0f;    // seconds after the first run
constexpr float kStopDistanceFactor = 2.0f;  // minOffset = this x the mover's stopDistance
}  // namespace

void WanderController::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("ChangePaths", &WanderController::ChangePaths);
  table.Bind("DelayStart", &WanderController::DelayStart);
}

void WanderController::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kFirstChangeDelay);
  // The cache's own first run comes before this one, so its mover is known here; an agent built
  // without a cache still has its mover on the same object.
  const MovementController* mover = performanceCache && performanceCache->isReady ? performanceCache->moveMod.get()
                                                                                  : GetComponent<MovementController>();
  if (mover) minOffset = kStopDistanceFactor * mover->stopDistance;
}

void WanderController::DelayStart() { ChangePaths(); }

void WanderController::OnDrawGizmos() {
  platform::Gizmos::color = editorColor;
  platform::Gizmos::DrawWireSphere(transform().position(), maxRange);
}

void WanderController::ChangePaths() {
  platform::Vector3 point;
  if (NewWanderPoint(point)) wanderDestination = point;
  Invoke("ChangePaths", platform::Random::Range(minPathChangeTime, maxPathChangeTime));
}

void WanderController::Pause() { CancelInvoke(); }

void WanderController::Resume() { ChangePaths(); }

float WanderController::OutOfDeadZone(float value) const {
  if (value > 0.0f && value < minOffset) return minOffset;
  if (value < 0.0f && -value < minOffset) return -minOffset;
  return value;
}

const MovementController* WanderController::SnapMover() const {
  if (wanderType == WanderType::WanderFromSelfPosition && performanceCache && performanceCache->isReady)
    return performanceCache->moveMod.get();
  return GetComponent<MovementController>();
}

bool WanderController::NewWanderPoint(platform::Vector3& point) {
  // Drawn x, y, z in that order whatever is used, so a seeded source gives the same points either way.
  const float x = OutOfDeadZone(platform::Random::Range(-maxRange, maxRange));
  const float y = OutOfDeadZone(platform::Random::Range(-maxRange, maxRange));
  const float z = OutOfDeadZone(platform::Random::Range(-maxRange, maxRange));

  platform::Vector3 centre;
  if (wanderType == WanderType::WanderFromCustomObject) {
    if (!customObject) {
      if (!customWarned_) {
        Log2(kTag, gameObject().name +
                       ": Wander component needs to be properly set up! Did you forget to insert a Custom Object?  "
                       "Wander behavior will have errors if not filled out.");
      }
      customWarned_ = true;
      return false;
    }
    centre = customObject->transform().position();
  } else {
    platform::Transform* agent = performanceCache ? performanceCache->transform_cache.get() : nullptr;
    centre = agent ? agent->position() : transform().position();
  }
  customWarned_ = false;

  const MovementController* mover = SnapMover();
  if (!mover || !mover->useNavMesh) {
    // Off the mesh nothing brings a point back to the ground: a vertical offset would leave it
    // floating out of reach, so the point stays at the centre's height.
    point = centre + platform::Vector3(x, 0.0f, z);
    return true;
  }
  platform::NavMeshHit hit;
  if (!platform::NavMesh::SamplePosition(centre + platform::Vector3(x, y, z), hit, maxRange,
                                         platform::NavMesh::WalkableArea))
    return false;
  point = hit.position;
  return true;
}

}  // namespace vandrel
