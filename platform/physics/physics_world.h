#pragma once
// The physics world: the one owner of every Bullet object, hooked into the engine's fixed step.
//
// Two Bullet worlds are kept. The query world holds one collision object per enabled collider and
// answers the scene queries and the trigger overlaps. The simulation world holds the solid colliders
// that have no rigidbody (static, or moved by their transform) and one body per rigidbody, whose
// compound shape gathers that rigidbody's solid colliders. Colliders are matched to Bullet through
// these records; Bullet never calls back into components. Internal to platform/physics: the rest
// of the engine asks the components and Physics, never the world.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/ray_fan.h"

namespace platform {

class IndexedPairCache;

class PhysicsWorld : public Subsystem {
 public:
  // The world, created and hooked into the engine on first use.
  static PhysicsWorld& Get();

  void AddCollider(Collider& c);
  // Takes the collider out of the world. With `endContacts` (it is going away while alive: disabled,
  // deactivated or destroyed), every collider it shared a trigger with gets its exit at once.
  void RemoveCollider(Collider& c, bool endContacts);
  void AddRigidbody(Rigidbody& r);
  void RemoveRigidbody(Rigidbody& r);
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);

  // Brings the worlds in line with transforms and settings changed since the last sync.
  void SyncAll();
  // The cheaper sync before each query: moved transforms, and everything about colliders that
  // joined since the last step (their settings are usually written just after they are added).
  // Shape, trigger and layer changes to older colliders are picked up by the next physics step or
  // an explicit Physics::SyncTransforms. The scan for moved transforms is skipped while
  // Transform::changeCount still reads as it did after the last one, and everything is skipped
  // after the first query while a Physics::SameWorld is held.
  void SyncForQueries();
  // A Physics::SameWorld made (true) or ended (false).
  void HoldSync(bool hold) {
    holds_ += hold ? 1 : -1;
    if (holds_ == 0) heldSynced_ = reachHeld_ = false;
  }
  // Brings a rigidbody's Bullet settings in line with its fields (mass, kinematic, gravity).
  void SyncRigidbodySettings(Rigidbody::Body& rb);
  // Only the fields that decide how its colliders are linked (kinematic, detecting collisions).
  void SyncRigidbodyLinks(Rigidbody::Body& rb);
  // Largest distance a query needs to look along a ray from `origin` to leave the scene.
  float SceneReach(const Vector3& origin) const;
  // The same, kept while the world is held (Physics::SameWorld) for bursts of rays from one point:
  // nothing moves meanwhile.
  float HeldSceneReach(const Vector3& origin);

  // Raw query results, valid until the next query.
  struct RawHit {
    Collider::Body* body = nullptr;
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
  };
  struct Filter {
    int layerMask = LayerMask::kDefaultRaycastLayers;
    bool triggers = true;
  };
  // Every collider met by the ray (the nearest hit of each), start-inside colliders dropped, sorted.
  const std::vector<RawHit>& RayAll(const Vector3& origin, const Vector3& dir, float length, Filter f);
  // Sphere sweep; with `initialOverlaps`, colliders overlapping the start sphere come first at
  // distance 0, otherwise they are left out.
  const std::vector<RawHit>& SphereSweepAll(const Vector3& origin, float radius, const Vector3& dir, float length,
                                            Filter f, bool initialOverlaps);
  const std::vector<RawHit>& SphereOverlap(const Vector3& center, float radius, Filter f);
  // The first collider the ray meets (what RayAll would list first), or null: exact tests of
  // spheres, capsules and boxes (Bullet's for meshes) over the cells the ray crosses, in ray order,
  // stopping at the first cell beyond the nearest hit; most entries are ruled out from the grid's
  // copy of their shape, without reading the collider's record. A long burst of rays from one point
  // in a crowd is answered from a fan of the entries around it instead (RayFan). Cost: the entries
  // of those cells (or of the fan's bin) and the large ones; no allocation once buffers have grown.
  const RawHit* RayFirst(const Vector3& origin, const Vector3& dir, float length, Filter f);
  // Rays from one origin (at most kRaysAtOnce), each answered as RayFirst alone would answer it:
  // out[k] is ray k's first hit or null, valid until the next query. Rays to points one above
  // another (a sight test of a few points of one object) read the fan's bin once for all.
  static constexpr int kRaysAtOnce = 4;
  void RaysFirst(const Vector3& origin, const Vector3* dirs, const float* lengths, int n, Filter f, const RawHit** out);
  // The same rays, where all that is asked of each is whether its first hit is reported with the
  // transform `target` (Object), with another (Obstacle) or there is none (Nothing). A ray that
  // surely meets something else before it could reach any of the target's colliders ends there.
  void RaysToward(const Vector3& origin, const Vector3* dirs, const float* lengths, int n, Filter f,
                  const Transform& target, Physics::LineEnd* out);
  // The transform a hit on the collider is reported with: its rigidbody's, else its own.
  static const Transform* HitTransform(const Collider::Body& b);
  // Off: overlaps and first hits take the general path over Bullet's broadphase (for tests that
  // compare the two).
  void SetIndexedQueries(bool on) { indexedQueries_ = on; }

  // Whether two colliders may meet at all: not on one object or one rigidbody, layers not ignored.
  bool PairAllowed(const Collider::Body& x, const Collider::Body& y) const;
  bool IgnoresLayers(int a, int b) const { return (layerIgnore_[a & 31] >> (b & 31)) & 1u; }
  void SetIgnoreLayers(int a, int b, bool ignore);

  // Subsystem hooks.
  void FixedStep(float dt) override;
  void Reset() override;

  // Number of Bullet objects alive, for tests of the reset.
  size_t LiveObjectCount() const;
  // Whether the query world's pairs are listed on their colliders' records as Bullet holds them,
  // for tests.
  bool PairListsMatch() const;

 private:
  PhysicsWorld();
  void EnsureWorlds();
  void DestroyWorlds();
  // The body the collider had when last disabled, made fresh but keeping its shape and buffers; a
  // new one if it has none.
  static Collider::Body* TakeSpareBody(Collider& c);
  static constexpr size_t kChainRoom = 4;  // transforms in a new record's pose chain

  // Syncing.
  // `poseMayHaveChanged` false: no transform has changed since the collider's pose was last read,
  // so only its settings are compared.
  void SyncCollider(Collider::Body& b, bool poseMayHaveChanged = true);
  void SyncPose(Collider::Body& b);
  bool ReadPose(Collider::Body& b, bool& structureChanged);
  void BuildShape(Collider::Body& b);
  void BuildMeshShape(Collider::Body& b);
  void Relink(Collider::Body& b);
  void Unlink(Collider::Body& b);
  Rigidbody::Body* FindAttachedBody(const Collider::Body& b) const;
  void ComputeFrame(Collider::Body& b);
  void SweepOne(Collider::Body& b);
  Collider::Body* SimCollider(const btCollisionObject* o, int index) const;
  void CollectCandidates(const Vector3& lo, const Vector3& hi, Filter f);
  void PlaceInGrid(Collider::Body& b);
  // Gives the query world's broadphase the collider's box after a move: for round shapes, only once
  // it leaves the box given last, and then grown by kQueryBoxSlack unless it left it far behind.
  // Cost: a box test per move; Bullet's search of its tree for new pairs only when the box is left.
  void UpdateQueryBox(Collider::Body& b);
  static constexpr float kQueryBoxSlack = 0.2f;  // world units
  // Bullet's hit of one collider by the ray, as the general path would find it.
  bool BulletRay(const Collider::Body& b, const Vector3& origin, const Vector3& dir, float reach, float& t,
                 Vector3& normal) const;
  // Slack of the bounding test before the exact one, for rounding only.
  static constexpr float kRayEpsilon = 1e-3f;
  // A round shape whose axis ends differ this little across (x, z) counts as upright.
  static constexpr float kUprightLean = 1e-4f;
  // How much a collider's cells reach beyond its bounds: more than Bullet's broadphase boxes do.
  static constexpr float kGridGrowth = 0.1f;
  // Nearest point of a synced collider to `p`; meshes search only triangles within `reach` of it.
  Vector3 NearestPoint(const Collider::Body& b, const Vector3& p, float reach) const;
  void SyncPoses();
  void SyncRigidbodies();
  void RebuildCompound(Rigidbody::Body& rb);
  static void EmptyCompound(btCompoundShape& compound);
  void UpdateCompoundChildren(Rigidbody::Body& rb);
  void TakeOutOfWorld(Rigidbody::Body& rb);
  void SyncJoints();
  void BuildJoint(CharacterJoint::Constraint& j);
  void DropJoint(CharacterJoint::Constraint& j);
  void DropJointsOf(const Rigidbody::Body& rb);

  // Stepping.
  void ApplyDrag(float dt);
  void ClampFastBodies();
  void WriteBack();
  void ProjectJoints();
  void CollectTriggerPairs();
  // Whether some behaviour hears the collider's contacts, on its object or its rigidbody's.
  bool Hears(const Collider::Body& b) const;
  // Before a collection, where receivers may have changed: takes up, as known, the pairs that a
  // collider starting to hear was in at the last collection. Costs nothing in a step after which no
  // component list changed; else a pass over the colliders, and one more for each that starts hearing.
  void RefreshHearing();
  // After a collection: what RefreshHearing compares with. A pass over the colliders, every step.
  void RememberShapes();
  void SweepFastMovers();
  void CollectCollisionPairs();
  void DeliverEvents();

  struct Pair {
    Ref<Collider> a;  // the earlier-created collider
    Ref<Collider> b;
    uint64_t seqA = 0;
    uint64_t seqB = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from b toward a
    bool told = false;     // trigger pairs: both sides have had the enter
    bool ended = false;    // trigger pairs of the last step: ended since, by a collider going away
    bool operator<(const Pair& o) const { return seqA != o.seqA ? seqA < o.seqA : seqB < o.seqB; }
    bool Same(const Pair& o) const { return a == o.a && b == o.b; }
  };
  enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

 public:
  void AddTriggerPair(Collider::Body& x, Collider::Body& y);
  Vector3 VelocityOf(const Collider::Body* b) const;

 private:
  static void SortUnique(std::vector<Pair>& pairs);
  void SortUniqueTriggers();
  bool HearsStay(Collider& self) const;
  void DeliverTrigger(ContactKind kind, Collider& self, Collider& other, const Collider* firstSide);
  void DeliverCollision(Collider& self, Collider& other, const Pair& p, bool selfIsA);
  void GatherTargets(Collider& self, std::vector<Ref<Behaviour>>& out);
  void EndContactsOf(Collider& gone);
  void MarkTold(const Pair& p);
  // Which receivers of the survivor's side of `p` already had this step's enter when `gone` left.
  size_t EnteredReceivers(const Pair& p, const Collider& survivor, size_t all) const;

  // Puts hits_ in order of distance, then creation. Many hits (a scan's sphere query finds
  // thousands) are sorted by the bits of their distances, a few digits at a time, and each is moved
  // once. Cost: a pass over the hits per digit that differs among them.
  void SortHits();

  // Bullet.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
  std::unique_ptr<IndexedPairCache> queryPairs_;
  std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
  std::unique_ptr<btCollisionWorld> queryWorld_;
  std::unique_ptr<btCollisionDispatcher> simDispatcher_;
  std::unique_ptr<btDbvtBroadphase> simBroadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> simWorld_;
  std::unique_ptr<btOverlapFilterCallback> queryFilter_;
  std::unique_ptr<btOverlapFilterCallback> simFilter_;
  std::unique_ptr<btSphereShape> placeholder_;  // the shape of bodies that have no collider

  // Records, in registration order (removal swaps the last one in).
  std::vector<Collider::Body*> colliders_;
  // The pose of each collider's own transform, beside colliders_ slot for slot: the query sync
  // scans this compact list instead of every record. `deep` colliders (with parents) take the
  // full chain test.
  struct Watch {
    const Transform* transform = nullptr;
    bool deep = true;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
  };
  std::vector<Watch> watches_;
  std::vector<Ref<Collider>> fresh_;  // joined (or relinked) since the last step: fully synced per query
  std::vector<Rigidbody::Body*> bodies_;
  std::vector<CharacterJoint::Constraint*> joints_;
  uint64_t linksSeen_ = 0;  // LinkSetting assignments when every rigidbody's links were last compared
  uint64_t stepCount_ = 0;
  uint64_t queryStamp_ = 0;
  uint64_t posesSeen_ = 0;   // Transform::changeCount when every collider's pose was last read
  int holds_ = 0;            // Physics::SameWorld objects alive
  bool heldSynced_ = false;  // a query has synced since the outermost was made
  bool reachHeld_ = false;   // HeldSceneReach's: heldReach_ is SceneReach(reachOrigin_)
  Vector3 reachOrigin_{0.0f};
  float heldReach_ = 0.0f;

  uint32_t layerIgnore_[32] = {};

  QueryGrid grid_;  // the colliders of the query world, for overlaps and first hits
  bool indexedQueries_ = true;
  // A first-hit ray being cast: as asked, as cast, and its nearest hit so far.
  struct FirstRay {
    Vector3 direction{0.0f};
    float length = 0.0f;
    Vector3 dir{0.0f};  // unit
    float reach = 0.0f;
    // Seen from above: how much of its length shows, the length per unit across, the unit
    // direction across; level when it shows enough to be screened so.
    float flat = 0.0f, perFlat = 0.0f, ux = 0.0f, uz = 0.0f;
    bool level = false;
    uint64_t stamp = 0;
    RawHit first;
    // Cast toward a target: a hit on anything else nearer than `settleBefore` settles the ray,
    // since none of the target's colliders can be met that soon. At first that is a bound; the
    // first hit beyond it makes it `exact`: where the ray meets the target, which it then holds.
    const Transform* target = nullptr;
    float settleBefore = 0.0f;
    bool exact = false;
    bool settled = false;
    float limit() const { return settled ? -1e20f : first.body ? first.distance : reach; }  // settled: below all
  };
  // Sets each ray's target and settling bound, and keeps the target's colliders for TakeHit; none
  // where those cannot be bounded cheaply: a rigidbody's, which may lie anywhere below it, shapes
  // not round, or more than kAimedAtMost. `record` is the target's (AimRecordOf). Cost: a bound per
  // ray and collider.
  struct AimRecord;
  void AimAt(const Transform& target, const AimRecord& record, const Vector3& origin, FirstRay* rays, int n, Filter f);
  // Takes a hit that beats the ray's first. One on something else met beyond the settling bound
  // first has the ray's own hit on the target found, as the walk would find it (an exact test of
  // each of the target's colliders): nearer than that, it settles the ray; else the target's
  // hit is the ray's first, and its distance where the ray settles from then on.
  void TakeHit(FirstRay& r, const Vector3& origin, const RawHit& hit) const;
  static constexpr int kAimedAtMost = 4;
  const Collider::Body* aimed_[kAimedAtMost] = {};  // the colliders reported as the target
  int aimedCount_ = -1;                             // -1: not aimed
  // What AimAt needs of an object: whether it has a rigidbody of its own, else the records of its
  // colliders in the world. Kept per object in an open table while no collider or rigidbody
  // joins or leaves the world and no component list changes: a target is aimed at by dozens of
  // scans between two such changes, and its object and components lie scattered in memory.
  // Cost: a look in a table of four slots a collider; after a change, each object's first look
  // fills its record as AimAt had done on every call.
  struct AimRecord {
    static constexpr int kNone = -1;  // not aimed at: a rigidbody's, or too many colliders
    const GameObject* object = nullptr;
    uint64_t round = 0;
    int count = 0;
    const Collider::Body* bodies[kAimedAtMost] = {};
  };
  const AimRecord& AimRecordOf(const GameObject& object);
  std::vector<AimRecord> aimRecords_;
  uint64_t aimLinks_ = 0;    // colliders and rigidbodies joining or leaving so far
  uint64_t aimsOf_ = 0;      // aimLinks_ when the records were made
  uint64_t aimChanges_ = 0;  // GameObject::componentChanges() then
  uint64_t aimRound_ = 0;    // records of earlier rounds are free
  // Whether the ray, cast toward a target, surely enters the upright round shape before it could
  // meet the target, and within its reach.
  static bool SurelyInside(const FirstRay& r, const Vector3& origin, const QueryGrid::Probe& p);
  // `sceneReach`: SceneReach of the ray's origin.
  bool StartRay(const Vector3& direction, float length, FirstRay& r, float sceneReach);
  // Starts the valid rays of n into rays_, in order; index[i] is the ray the i-th started is. Returns how many.
  int StartRays(const Vector3& origin, const Vector3* dirs, const float* lengths, int n, int* index);
  // `fanned`: the entry comes from the fan, which has screened it already if it is upright.
  void ConsiderForRay(FirstRay& r, const Vector3& origin, const QueryGrid::Entry& e, Filter f, bool fanned = false);
  void CastFirst(const Vector3& origin, FirstRay* rays, int n, Filter f);
  // CastFirst's walk of the entries in cells (the fan's, or those of the cells crossed).
  void CastAmongCells(const Vector3& origin, FirstRay* rays, int n, Filter f);
  FirstRay rays_[kRaysAtOnce];
  RawHit firsts_[kRaysAtOnce];
  // Rays cast one after another from one point: past a few, they are answered from a fan.
  static constexpr int kFanAfter = 48;
  static constexpr size_t kFanWorth = 40;  // entries a walked ray read, on average, before a fan pays
  static constexpr float kFanRange = 48.0f;
  // After a sphere query found this many colliders around a point, rays from it build the fan
  // after kFanAfterCrowd of them.
  static constexpr size_t kFanCrowd = 256;
  static constexpr int kFanAfterCrowd = 9;
  Vector3 crowdOrigin_{0.0f};
  uint64_t crowdVersion_ = 0;
  RayFan fan_;
  Vector3 burstOrigin_{0.0f};
  uint64_t burstVersion_ = 0;
  int burstRays_ = 0;
  size_t burstEntries_ = 0;  // entries the burst's walked rays have read

  // Buffers sized once and reused by every query and step.
  std::vector<RawHit> hits_;
  struct HitKey {
    uint32_t bits = 0;  // of the distance: as unsigned numbers they sort as the distances do
    uint32_t index = 0;
  };
  std::vector<HitKey> hitKeys_, hitKeysBack_;  // scratch of SortHits
  std::vector<uint32_t> digitCounts_;          // scratch of SortHits
  std::vector<RawHit> sortedHits_;             // scratch of SortHits
  std::vector<Collider::Body*> candidates_;
  std::vector<Pair> triggerPairs_;
  std::vector<Pair> lastTriggerPairs_;
  struct PairKey {
    uint64_t seqA = 0, seqB = 0;
    uint32_t index = 0;
  };
  std::vector<PairKey> pairKeys_, spareKeys_;  // the step's trigger pairs, sorted and unique
  uint64_t pairRound_ = 0;                     // trigger-pair collections so far
  uint64_t listedRound_ = 0;                   // the collection lastTriggerPairs_ holds
  std::vector<uint64_t> listedSeqB_;           // beside lastTriggerPairs_: each pair's seqB
  std::vector<uint32_t> radixCounts_ = std::vector<uint32_t>(65537);
  std::vector<Pair> sortedPairs_;
  uint64_t hearingSeen_ = 0;   // GameObject::componentChanges() when hearing was last refreshed
  bool hearingDirty_ = false;  // a collider's hearing may have changed otherwise (its rigidbody)
  std::vector<Collider::Body*> woke_;
  std::vector<Pair> collisionPairs_;
  std::vector<Pair> lastCollisionPairs_;
  std::vector<Ref<Behaviour>> targets_;
  // The trigger event being delivered, so that a collider leaving during it ends the pair for
  // exactly the receivers that saw it begin.
  struct Delivery {
    bool active = false;
    bool enter = false;
    const Collider* self = nullptr;
    const Collider* other = nullptr;
    const Collider* firstSide = nullptr;  // the side delivered first (the pair's a)
    size_t receiver = 0;                  // index in targets_ of the receiver being called
  };
  Delivery delivery_;
  // Exits delivered from inside callbacks may nest: one set of buffers per depth, kept for reuse.
  struct ExitBuffers {
    std::vector<Pair> pairs;
    std::vector<Ref<Behaviour>> receivers;
  };
  std::vector<ExitBuffers> exitBuffers_;
  size_t exitDepth_ = 0;
  struct Event {
    ContactKind kind = ContactKind::TriggerEnter;
    Pair pair;
  };
  std::vector<Event> events_;
  std::vector<std::pair<int, Rigidbody::Body*>> writeOrder_;  // bodies by depth in the hierarchy
};

}  // namespace platform
