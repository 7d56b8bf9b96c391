#include "agents/sense/awareness.h"

#include <algorithm>
#include <bit>

#include "agents/core/authored_settings.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "platform/core/gizmos.h"
#include "platform/core/pointer_slot.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel {

using platform::Collider;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace {

// Sized once so that scans of an ordinary crowd do not allocate; larger crowds grow them. In a
// battle of a thousand an agent sights up to a few hundred enemies at once: the enemy lists start
// there rather than double their way up during the fight.
constexpr size_t kListCapacity = 32;
constexpr size_t kEnemyCapacity = 256;
constexpr size_t kSightCapacity = 64;
constexpr float kGroundProbeLift = 0.1f;
constexpr float kGroundProbeLength = 0.5f;
constexpr float kGroundProbeInterval = 0.1f;
constexpr float kScannerDefaultDelay = 1.0f;

bool Contains(const std::vector<std::string>& factions, const std::string& faction) {
  return std::find(factions.begin(), factions.end(), faction) != factions.end();
}

int CountWithin(const std::vector<Ref<GameObject>>& list, const Vector3& centre, float rangeSqr) {
  int count = 0;
  for (const Ref<GameObject>& entry : list) {
    if (!entry) continue;
    if (platform::Vec3::SqrMagnitude(entry->transform().position() - centre) <= rangeSqr) ++count;
  }
  return count;
}

}  // namespace

void Awareness::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("UpdatePlayerArrays", &Awareness::UpdatePlayerArrays);
  table.Bind("UpdateGroundAwareness", &Awareness::UpdateGroundAwareness);
  table.Bind("ClearSightMemory", &Awareness::ClearSightMemory);
  table.Bind("DelayStart", &Awareness::DelayStart);
  table.Bind("ResetNoiseSensor", &Awareness::ResetNoiseSensor);
  table.Bind("ReceiveNoiseAlert", &Awareness::ReceiveNoiseAlert);
  table.Bind("Scan", &Awareness::Scan);
}

void Awareness::RegisterWith(PerformanceCache& cache) {
  cache.Claim(cache.awareMod, this, PerformanceCache::Switched::Awareness);
}

void Awareness::Awake() {
  enemyList.reserve(kEnemyCapacity);
  lastSightedEnemyList.reserve(kEnemyCapacity);
  allyList.reserve(kListCapacity);
  objectsWithinSight.reserve(kSightCapacity);
  if (overlapBuffer_.capacity() < kSightCapacity) overlapBuffer_.reserve(kSightCapacity);
}

void Awareness::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  Invoke("DelayStart", kScannerDefaultDelay);
}

void Awareness::OnEnable() {
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  InvokeRepeating("UpdatePlayerArrays", updateTime, updateTime);
  InvokeRepeating("UpdateGroundAwareness", kGroundProbeInterval, kGroundProbeInterval);
  InvokeRepeating("ClearSightMemory", memoryResetTime, memoryResetTime);
  // Disabling dropped any pending reset; without a new one the flag would stay set for good.
  if (noiseDetected) Invoke("ResetNoiseSensor", noiseSensorResetTime);
}

void Awareness::OnDrawGizmosSelected() {
  platform::Gizmos::color = colorSightRangeEditor;
  platform::Gizmos::DrawWireSphere(transform().position(), sightRange);
}

bool Awareness::IsObjectEnemy(const std::string& faction) const { return Contains(enemyFactions, faction); }

bool Awareness::IsObjectAlly(const std::string& faction) const { return Contains(friendlyFactions, faction); }

Transform& Awareness::ScannerTransform() const {
  if (Transform* scanner = scannerPosition.get()) return *scanner;
  return transform();
}

float Awareness::CalculateEnemyToAllyRatio(float range) const {
  const Vector3 centre = ScannerTransform().position();
  const float rangeSqr = range * range;
  const int enemies = CountWithin(enemyList, centre, rangeSqr);
  const int allies = 1 + CountWithin(allyList, centre, rangeSqr);
  return static_cast<float>(enemies / allies);
}

void Awareness::ReceiveNoiseAlert(Vector3 position) {
  lastNoiseLocation = position;
  noiseDetected = true;
  // Each alert adds its own reset; the first to run clears the flag.
  Invoke("ResetNoiseSensor", noiseSensorResetTime);
}

void Awareness::Scan(GameObject* object) { (void)object; }

void Awareness::UpdatePlayerArrays() {
  enemyList.clear();
  allyList.clear();
  // No eye point yet (it is defaulted a second after the first run): nothing to scan from.
  const Transform* eye = scannerPosition.get();
  if (!eye) return;
  objectsWithinSight.clear();
  const Transform& scanner = *eye;
  // The scan changes nothing in the world between its queries: they need one sync.
  const platform::Physics::SameWorld sameWorld;
  platform::Physics::OverlapSphereNonAlloc(scanner.position(), sightRange, overlapBuffer_);
  // Grown once to what this scan finds, not doubled up to it.
  if (objectsWithinSight.capacity() < overlapBuffer_.size())
    objectsWithinSight.reserve(std::bit_ceil(overlapBuffer_.size()));
  for (const platform::Physics::Overlapping& found : overlapBuffer_) objectsWithinSight.push_back(found.collider);
  size_t slots = 16;
  while (slots < 2 * overlapBuffer_.size()) slots *= 2;
  if (verdicts_.size() < slots) {
    verdicts_.assign(slots, Verdict{});
    scan_ = 0;
  }
  ++scan_;
  // A scan meets thousands of objects scattered in memory: the object and its verdict slot a few
  // steps ahead are fetched before they are read.
  constexpr size_t kAhead = 4;
  const size_t found = overlapBuffer_.size();
  for (size_t i = 0; i < found; ++i) {
    if (i + kAhead < found) {
      const GameObject* ahead = overlapBuffer_[i + kAhead].object;
      __builtin_prefetch(ahead);
      __builtin_prefetch(&verdicts_[SlotOf(*ahead)]);
    }
    SortFound(*overlapBuffer_[i].object, scanner);
  }
  overlapBuffer_.clear();  // scratch only: nothing raw survives the scan
}

void Awareness::SortFound(GameObject& obj, const Transform& scanner) {
  if (&obj == &gameObject()) return;
  Verdict& v = VerdictOf(obj);
  if (v.kind == Verdict::Kind::Unknown) {
    const Identity* identity = obj.GetComponent<Identity>();
    v.kind = !identity                          ? Verdict::Kind::Other
             : IsObjectEnemy(identity->faction) ? Verdict::Kind::Enemy
             : IsObjectAlly(identity->faction)  ? Verdict::Kind::Ally
                                                : Verdict::Kind::Other;
    if (v.kind == Verdict::Kind::Enemy)
      v.sighted = PassesSightAngle(scanner, obj) && HasLineOfSight(scanner.position(), obj);
    if (v.sighted) {
      const AgentVitals* vitals = obj.GetComponent<AgentVitals>();
      v.dead = vitals && ModuleOf(vitals)->enabled() && !vitals->IsAlive();
    }
  }
  if (v.kind == Verdict::Kind::Ally) allyList.emplace_back(&obj);
  if (v.kind != Verdict::Kind::Enemy || !v.sighted) return;
  enemyList.emplace_back(&obj);
  if (!v.dead && !Remembers(obj)) lastSightedEnemyList.emplace_back(&obj);
}

size_t Awareness::SlotOf(const GameObject& obj) { return platform::PointerSlot(&obj, verdicts_.size()); }

Awareness::Verdict& Awareness::VerdictOf(const GameObject& obj) {
  const size_t mask = verdicts_.size() - 1;
  size_t i = SlotOf(obj);
  while (verdicts_[i].scan == scan_ && verdicts_[i].object != &obj) i = (i + 1) & mask;
  Verdict& v = verdicts_[i];
  if (v.scan != scan_) v = {&obj, scan_};
  return v;
}

bool Awareness::PassesSightAngle(const Transform& scanner, const GameObject& obj) const {
  if (angleOfSight >= 181.0f) return true;  // no angle between two directions is wider
  const Vector3 toObject = obj.transform().position() - scanner.position();
  return platform::Vec3::Angle(scanner.forward(), toObject) <= angleOfSight;
}

// Tries the object's position, then one and two half-heights above it, so a low obstacle in front
// of the feet does not hide a standing agent. Only an obstacle moves the test up: a line that meets
// nothing at all ends it, since reaching the point without touching the object is not seeing it.
bool Awareness::HasLineOfSight(const Vector3& eye, const GameObject& obj) const {
  if (!checkLOS) return true;
  const Collider* collider = obj.GetComponent<Collider>();
  const float h = collider ? collider->bounds().extents.y : 0.5f;
  const Vector3 base = obj.transform().position();
  // Cast together: in a crowd nearly every line meets an obstacle, so all three are needed anyway.
  constexpr int kSteps = 3;
  Vector3 points[kSteps];
  for (int step = 0; step < kSteps; ++step) points[step] = base + Vector3(0.0f, h * static_cast<float>(step), 0.0f);
  using LineEnd = platform::Physics::LineEnd;
  LineEnd ends[kSteps];
  platform::Physics::LinecastEachToward(eye, points, kSteps, obj.transform(), ends);
  for (LineEnd end : ends)
    if (end != LineEnd::Obstacle) return end == LineEnd::Object;
  return false;
}

bool Awareness::Remembers(const GameObject& obj) const {
  // Handles compared as they stand: the same answer as resolving each, without the lookups.
  const Ref<GameObject> seen(const_cast<GameObject*>(&obj));
  for (const Ref<GameObject>& entry : lastSightedEnemyList)
    if (entry == seen) return true;
  return false;
}

void Awareness::UpdateGroundAwareness() {
  const Transform& base = basePosition ? *basePosition : transform();
  const Vector3 origin = base.position() + Vector3(0.0f, kGroundProbeLift, 0.0f);
  platform::RaycastHit hit;
  const bool grounded = platform::Physics::Raycast(origin, platform::Vec3::down, hit, kGroundProbeLength);
  isInAir = !grounded;
  groundHit = GroundHit{};
  if (!grounded) return;
  groundHit.point = hit.point;
  groundHit.normal = hit.normal;
  groundHit.distance = hit.distance;
  groundHit.collider = hit.collider;
  groundHit.transform = hit.transform;
}

void Awareness::ClearSightMemory() { lastSightedEnemyList.clear(); }

void Awareness::DelayStart() {
  if (scannerPosition) return;
  if (performanceCache_ && performanceCache_->transform_cache) {
    scannerPosition = performanceCache_->transform_cache;
    return;
  }
  scannerPosition = &transform();
}

void Awareness::ResetNoiseSensor() { noiseDetected = false; }

void Awareness::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Awareness")
      .Number("sightRange", &Awareness::sightRange)
      .Number("angleOfSight", &Awareness::angleOfSight)
      .Number("noiseSensorResetTime", &Awareness::noiseSensorResetTime)
      .Number("memoryResetTime", &Awareness::memoryResetTime)
      .Number("updateTime", &Awareness::updateTime);
}

}  // namespace vandrel
