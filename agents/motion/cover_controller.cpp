/*
 * Answers a request for cover with one world position, taken from authored spots, from rays cast
 * around the agent, or from the nearer of the two. Start collects the tagged spots and fixes the
 * ray height; each later search reads the agent's position afresh. The zero vector stands for "no
 * cover" in every search. currentManualSpot is kept in step with the answer: it is set only when
 * an authored spot is returned and cleared otherwise.
 */
#include "agents/motion/cover_controller.h"

#include <array>

#include "agents/core/authored_settings.h"
#include "agents/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel {

namespace {
using platform::Transform;
using platform::Vector3;
namespace Vec3 = platform::Vec3;

constexpr const char* kTag = "Cover Controller";
constexpr const char* kSpotTag = "CoverSpot";
constexpr float kNoCoverDistance = 10000.0f;  // the distance an absent result counts as
constexpr float kLowRayHeight = 0.1f;
constexpr float kMediumRayHeight = 0.6f;
constexpr float kHighRayHeight = 2.0f;
constexpr size_t kHitCapacity = 16;  // grows once for a crowded ray

bool IsZero(const Vector3& v) { return v == Vec3::zero; }

// LetAIDecide shares the Medium height. The return after the switch catches a number outside the
// enum.
float RayHeightFor(CoverController::CoverSizePreference size) {
  switch (size) {
    case CoverController::CoverSizePreference::Low: return kLowRayHeight;
    case CoverController::CoverSizePreference::High: return kHighRayHeight;
    case CoverController::CoverSizePreference::LetAIDecide:
    case CoverController::CoverSizePreference::Medium: return kMediumRayHeight;
  }
  return kMediumRayHeight;
}
}  // namespace

// Reserved once so that ordinary searches reuse the same storage.
void CoverController::Awake() { hits_.reserve(kHitCapacity); }

// The spots and the ray height are read once here, so a spot tagged later or a changed
// sizePreference has no effect on the searches that follow. Only ManualOnly disables the module
// for want of spots, since the other modes still have their rays.
void CoverController::Start() {
  performanceCache = GetComponent<PerformanceCache>();
  manualSpots.clear();
  for (platform::GameObject* spot : platform::GameObject::FindGameObjectsWithTag(kSpotTag))
    manualSpots.emplace_back(spot);
  rayHeight = RayHeightFor(sizePreference);
  if (coverLocation == CoverLocationMode::ManualOnly && manualSpots.empty()) {
    LogWarning(kTag,
               "No manual cover spots found, but you selected Manual cover points on your AI. Please insert manual "
               "cover spots tagged as 'CoverSpot'");
    SetEnabled(false);
  }
}

void CoverController::OnDrawGizmos() {
  platform::Gizmos::color = editorColor;
  platform::Gizmos::DrawWireSphere(transform().position(), proximity);
}

// Falls back to the module's own transform, so a search also works while performanceCache is still
// empty.
Transform& CoverController::AgentTransform() const {
  if (performanceCache && performanceCache->transform_cache) return *performanceCache->transform_cache;
  return const_cast<CoverController*>(this)->transform();
}

Vector3 CoverController::GetBestCoverSpot() {
  switch (coverLocation) {
    case CoverLocationMode::DynamicOnly:
      // The answer is never an authored spot, so no spot's facing may be copied.
      currentManualSpot.reset();
      return RaySearch();
    case CoverLocationMode::ManualOnly: return ManualSearch();
    case CoverLocationMode::DynamicAndManual: break;
  }
  const Vector3 agent = AgentTransform().position();
  const Vector3 manual = ManualSearch();
  const Vector3 ray = RaySearch();
  const float manualDistance = IsZero(manual) ? kNoCoverDistance : Vec3::Distance(agent, manual);
  // The hit point lies at ray height but is measured from the agent's position: with rayHeight
  // 0.6, a wall 3 units ahead of an upright agent counts as about 3.06.
  const float rayDistance = IsZero(ray) ? kNoCoverDistance : Vec3::Distance(agent, ray);
  // A tie goes to the authored spot. When neither search finds anything both distances are 10000,
  // so the zero vector in `manual` is returned, with currentManualSpot already cleared by
  // ManualSearch.
  if (manualDistance <= rayDistance) return manual;
  // The agent goes to the wall, so the spot found on the way must not lend it its facing.
  currentManualSpot.reset();
  return ray;
}

Vector3 CoverController::ManualSearch() {
  const Vector3 agent = AgentTransform().position();
  // Starting here also caps the reach: a spot 10000 units away or farther is not chosen, however
  // large proximity is. Of equally near spots the first in the list wins.
  float best = kNoCoverDistance;
  platform::GameObject* chosen = nullptr;
  for (const platform::Ref<platform::GameObject>& ref : manualSpots) {
    platform::GameObject* spot = ref.get();
    if (!spot) continue;  // destroyed since the first run
    const float d = Vec3::Distance(agent, spot->transform().position());
    if (d <= proximity && d < best) {
      chosen = spot;
      best = d;
    }
  }
  if (!chosen) {
    currentManualSpot.reset();
    return Vec3::zero;
  }
  currentManualSpot = &chosen->transform();
  return chosen->transform().position();
}

Vector3 CoverController::RaySearch() {
  const Transform& agent = AgentTransform();
  const Vector3 origin = agent.position() + Vec3::up * rayHeight;
  const Vector3 forward = agent.forward();
  const Vector3 right = agent.right();
  // The order matters: without deep analysis only the first four entries, the agent's own axes,
  // are cast.
  const std::array<Vector3, 8> directions = {
      forward,
      right,
      -right,
      -forward,
      Vec3::Normalize(forward + right),
      Vec3::Normalize(forward - right),
      Vec3::Normalize(-forward + right),
      Vec3::Normalize(-forward - right),
  };
  const size_t count = useDeepAnalysis ? directions.size() : 4;
  // Needed because bestDistance starts at 0, which no hit could undercut.
  bool found = false;
  float bestDistance = 0.0f;
  Vector3 bestPoint = Vec3::zero;
  for (size_t i = 0; i < count; ++i) {
    const platform::RaycastHit* hit = FirstForeignHit(origin, directions[i]);
    if (!hit) continue;
    if (!found || hit->distance < bestDistance) {
      found = true;
      bestDistance = hit->distance;
      bestPoint = hit->point;
    }
  }
  hits_.clear();  // scratch only: nothing raw survives the search
  return bestPoint;
}

// The pointer refers into hits_, so it holds only until the next cast or clear; RaySearch copies
// the distance and point before casting again.
const platform::RaycastHit* CoverController::FirstForeignHit(const Vector3& origin, const Vector3& direction) {
  platform::Physics::RaycastNonAlloc(origin, direction, hits_, proximity);
  const Transform& agent = AgentTransform();
  // Hits come nearest first; the agent's own body and the parts it carries are no cover.
  for (const platform::RaycastHit& hit : hits_) {
    if (!hit.collider) continue;
    if (hit.collider->transform().IsChildOf(agent)) continue;
    return &hit;
  }
  return nullptr;
}

void CoverController::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Cover Controller")
      .Number("proximity", &CoverController::proximity)
      .Choice("sizePreference", &CoverController::sizePreference, 4)
      .Choice("coverLocation", &CoverController::coverLocation, 3);
}

}  // namespace vandrel
