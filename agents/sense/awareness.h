#pragma once
// The agent's senses. On a fixed interval it scans a sphere around the scanner point, sorts the
// agents it finds into enemies and allies by faction, keeps enemies that pass the view-angle and
// line-of-sight tests, and remembers sighted living enemies until the next memory wipe. It also
// receives noise alerts, probes the ground under the agent and counts enemies against allies.

#include <cstdint>
#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/physics/physics.h"

namespace platform {
class Transform;
class Collider;
class GameObject;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

class Awareness : public Base, public AgentSenses {
 public:
  // What the last ground probe hit. Handles, so a collider destroyed since reads as empty.
  struct GroundHit {
    platform::Vector3 point{0.0f};
    platform::Vector3 normal{0.0f};
    float distance = 0.0f;
    platform::Ref<platform::Collider> collider;    // empty when the probe found nothing
    platform::Ref<platform::Transform> transform;  // the hit's rigidbody object, else the collider's
  };

  // Authored settings.
  platform::Color colorSightRangeEditor{0.0f, 0.0f, 1.0f, 1.0f};
  // Eye point of the scan; defaulted to the agent's transform 1 s after the first run. While it is
  // empty the agent's own transform stands in (see ScannerTransform).
  platform::Ref<platform::Transform> scannerPosition;
  platform::Ref<platform::Transform> basePosition;  // foot point of the ground probe; empty: the agent's transform
  std::vector<std::string> enemyFactions;           // exact, case-sensitive
  std::vector<std::string> friendlyFactions;        // exact, case-sensitive
  float sightRange = 75.0f;                         // world units, radius of the scan sphere
  float angleOfSight = 300.0f;                      // degrees from straight ahead; 180 or more admits every direction
  bool checkLOS = true;                             // require a line of sight to enemies
  bool hearingEnabled = true;                       // authored only; alerts are received whatever its value
  float noiseSensorResetTime = 5.0f;                // seconds an alert keeps `noiseDetected` set
  float memoryResetTime = 10.0f;                    // seconds between sight-memory wipes
  float updateTime = 0.5f;                          // seconds between scans (target selection uses the same)

  // Runtime state, read directly by other modules. Lists are never replaced, only cleared and
  // filled; entries may refer to objects destroyed since, so readers test each handle.
  std::vector<platform::Ref<platform::GameObject>> enemyList;  // last scan; may repeat, may hold the dead
  std::vector<platform::Ref<platform::GameObject>>
      lastSightedEnemyList;  // living enemies sighted since the wipe, unique, first-sighting order
  std::vector<platform::Ref<platform::GameObject>> allyList;  // last scan; may repeat
  bool noiseDetected = false;
  platform::Vector3 lastNoiseLocation{0.0f};                          // position of the latest alert
  std::vector<platform::Ref<platform::Collider>> objectsWithinSight;  // every collider of the last scan, query order
  bool isInAir = false;  // the last ground probe found nothing below the agent
  GroundHit groundHit;

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDrawGizmosSelected() override;

  bool IsObjectEnemy(const std::string& faction) const;
  bool IsObjectAlly(const std::string& faction) const override;
  bool IsInAir() const override { return isInAir; }
  void SetEnemyFactions(const std::vector<std::string>& factions) override { enemyFactions = factions; }
  void SetFriendlyFactions(const std::vector<std::string>& factions) override { friendlyFactions = factions; }
  // Enemies of the last scan within `range` of the scanner, divided (whole-number division) by one
  // plus the allies within range. [0 <= value <= enemyList.size()]
  float CalculateEnemyToAllyRatio(float range) const;
  // Records the noise position, sets `noiseDetected` and schedules its own reset.
  void ReceiveNoiseAlert(platform::Vector3 position) override;
  // Kept for authored scripts; has no effect.
  void Scan(platform::GameObject* object);
  // The eye point in use: `scannerPosition`, or the agent's own transform while that is empty.
  platform::Transform& ScannerTransform() const;

  // Scheduled by name.
  void UpdatePlayerArrays();     // the scan
  void UpdateGroundAwareness();  // the ground probe
  void ClearSightMemory();
  void DelayStart();
  void ResetNoiseSensor();

 public:
  void CheckAuthoredSettings() override;

 private:
  bool PassesSightAngle(const platform::Transform& scanner, const platform::GameObject& obj) const;
  bool HasLineOfSight(const platform::Vector3& eye, const platform::GameObject& obj) const;
  bool Remembers(const platform::GameObject& obj) const;
  void SortFound(platform::GameObject& obj, const platform::Transform& scanner);

  platform::Ref<PerformanceCache> performanceCache_;
  // Scratch of one scan, empty between scans. Shared, like the verdicts below: one buffer grows to
  // the largest crowd once, instead of one per agent.
  static inline std::vector<platform::Physics::Overlapping> overlapBuffer_;
  // What the current scan made of each object met: an object met through several colliders (a
  // body and a trigger capsule) is looked up and tested once, and listed once per collider.
  // Open addressing; an entry of an earlier scan is free. Sized to twice the colliders found, so it
  // grows only with the crowd. One table serves every scan (a scan runs to its end without another
  // starting), so it stays in the cache instead of one cold table per agent.
  struct Verdict {
    enum class Kind { Unknown, Other, Enemy, Ally };
    const platform::GameObject* object = nullptr;
    uint32_t scan = 0;
    Kind kind = Kind::Unknown;
    bool sighted = false;  // enemies: within the view angle and a sight line
    bool dead = false;     // sighted enemies: an enabled health says so
  };
  Verdict& VerdictOf(const platform::GameObject& obj);
  static size_t SlotOf(const platform::GameObject& obj);  // where VerdictOf starts looking
  static inline std::vector<Verdict> verdicts_;
  static inline uint32_t scan_ = 0;
};

}  // namespace vandrel
