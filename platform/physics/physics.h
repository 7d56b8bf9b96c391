#pragma once
// Scene queries. Layer masks default to every layer but "Ignore Raycast"; triggers are reported by
// default. A cast never reports a collider that contains its start point; SphereCastAll and
// OverlapSphere do report colliders overlapping the sphere at the start (distance 0). Hits are
// ordered by distance, then creation order (OverlapSphere: distance from the centre to the collider).
// Infinite lengths reach to the edge of the scene. A zero or invalid direction finds nothing.
//
// Contacts. OnTriggerEnter/Stay/Exit and OnCollisionEnter reach every behaviour of an active object
// that overrides them, enabled or not, as messages do (those of the collider's object and of its
// rigidbody's object); a behaviour that must stay deaf while disabled asks isActiveAndEnabled
// itself. A collider that stops overlapping a trigger by going away (disabled, destroyed, its
// object deactivated or destroyed; the trigger itself going away alike) gives the collider that
// remains its exit at once, while the one going away is still whole: the same for every way, and
// only to the receivers that had heard the pair begin.

#include <limits>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/physics/collision.h"

namespace platform {

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity,
                                            int layerMask = LayerMask::kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // True when something lies between start and end.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = LayerMask::kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = LayerMask::kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Lines from `start` to each of `count` ends (at most kLinesAtOnce), each answered as Linecast
  // alone would answer it: bit k of the result is set, and hits[k] filled, when line k meets
  // something. Lines to points one above another (a few points of one object) cost less so.
  static constexpr int kLinesAtOnce = 4;
  static unsigned LinecastEach(const Vector3& start, const Vector3* ends, int count, RaycastHit* hits,
                               int layerMask = LayerMask::kDefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // What became of a line cast toward an object: it met nothing, met the object first (a hit whose
  // transform is the object's), or met something else first.
  enum class LineEnd { Nothing, Object, Obstacle };
  // LinecastEach's lines, each told only that: the same answers as comparing each line's hit
  // transform with `target`, and sooner where something else surely stands in the way. Costs at
  // most what LinecastEach does, and a look at the target's colliders.
  static void LinecastEachToward(const Vector3& start, const Vector3* ends, int count, const Transform& target,
                                 LineEnd* out, int layerMask = LayerMask::kDefaultRaycastLayers,
                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity,
                                               int layerMask = LayerMask::kDefaultRaycastLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The same queries filling a caller-owned list (cleared first, its capacity reused): no
  // allocation once the list has grown. They return the number of results.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                                int layerMask = LayerMask::kDefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                   int layerMask = LayerMask::kDefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // What an overlap found, read from the physics world's own records: a caller sorting thousands
  // by their objects needs to open none of the colliders.
  struct Overlapping {
    Ref<Collider> collider;
    GameObject* object = nullptr;  // the collider's; valid while the collider is
  };
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Overlapping>& results,
                                   int layerMask = LayerMask::kDefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Whether any collider overlaps the sphere.
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = LayerMask::kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Whether each query first looks for transforms moved since the last sync (a scan of every
  // collider's transform, skipped while no transform anywhere has changed since the last scan).
  static inline bool autoSyncTransforms = true;
  // Whether a trigger is reported when the query says UseGlobal.
  static inline bool queriesHitTriggers = true;
  // Layer collision matrix; every pair collides by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Brings the physics world in line with transforms moved and collider settings (shape, trigger,
  // layer) changed since the last step. Queries see moved transforms without it.
  static void SyncTransforms();

  // Held by a caller making a burst of queries with nothing changed between them (no transform
  // moved, no collider added, removed or changed): while one is held, queries see the world as the
  // first of them brought it in line, instead of each looking again. Holds nest; the outermost
  // ends it.
  class SameWorld {
   public:
    SameWorld();
    ~SameWorld();
    SameWorld(const SameWorld&) = delete;
    SameWorld& operator=(const SameWorld&) = delete;
  };
};

}  // namespace platform
