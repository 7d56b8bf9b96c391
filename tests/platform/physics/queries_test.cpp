#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_math.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;
using testsupport::MakeBox;
using testsupport::MakeCapsuleAgent;
using testsupport::MakeSphere;
using testsupport::MakeWall;

class PhysicsQueries : public testsupport::EngineTest {};

TEST_F(PhysicsQueries, RayFromInsideACapsuleSkipsItAndMeetsTheWallBeyond) {
  auto agent = MakeCapsuleAgent("Agent", {0, 0, 0});
  GameObject* wall = MakeBox({0, 1, 5}, {4, 2, 0.2f}, "Wall");

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  // The same ray from outside meets the capsule first.
  ASSERT_TRUE(Physics::Raycast({0, 1, -3}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, agent.capsule);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-2f);
}

TEST_F(PhysicsQueries, LineOfSightIsBlockedByAWallAndClearAroundIt) {
  MakeWall({-2, 0, 5}, {2, 0, 5});
  const Vector3 eye{0, 1.5f, 0};
  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast(eye, {0, 1.5f, 10}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Wall");
  EXPECT_FALSE(Physics::Linecast(eye, {6, 1.5f, 10}));    // past the wall's end
  EXPECT_FALSE(Physics::Linecast(eye, {0, 6.0f, 10}));    // over it
  EXPECT_FALSE(Physics::Linecast(eye, {0, 1.5f, 4.5f}));  // stops short of it
  EXPECT_FALSE(Physics::Linecast(eye, eye));              // no length, nothing between
}

TEST_F(PhysicsQueries, HitsComeInDistanceOrderThenCreationOrder) {
  // Created far first, so creation order alone would give the wrong answer.
  GameObject* far = MakeBox({0, 0, 9}, {1, 1, 1}, "Far");
  GameObject* twinB = MakeBox({0.3f, 0, 5}, {1, 1, 1}, "TwinB");
  GameObject* twinA = MakeBox({-0.3f, 0, 5}, {1, 1, 1}, "TwinA");  // same front face as TwinB
  GameObject* near = MakeBox({0, 0, 2}, {1, 1, 1}, "Near");

  const auto hits = Physics::RaycastAll({0, 0, -5}, Vec3::forward);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(&hits[0].collider->gameObject(), near);
  EXPECT_EQ(&hits[1].collider->gameObject(), twinB);  // equal distance: earlier created first
  EXPECT_EQ(&hits[2].collider->gameObject(), twinA);
  EXPECT_EQ(&hits[3].collider->gameObject(), far);
  EXPECT_FLOAT_EQ(hits[1].distance, hits[2].distance);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

// Where a ray meets a sphere, a capsule or a box is found exactly, by the first-hit path and the
// general one alike: no hit for a ray passing millimetres outside, the true distance for one that
// enters. Touching counts as meeting, within a band of 1e-5 about the surface: along a shallow ray
// that band spans a few millimetres.
TEST_F(PhysicsQueries, RaysMeetSpheresCapsulesAndBoxesExactly) {
  struct Case {
    const char* name;
    void (*build)();
    Vector3 origin, direction;
    float expected;  // distance of the hit; negative: no hit
    float tolerance = 1e-4f;
  };
  const Case cases[] = {
      {"sphere head on",
       [] {
         MakeSphere({0, 1, 10}, 0.5f);
       },
       {0, 1, 0},
       Vec3::forward,
       9.5f},
      {"sphere off centre",
       [] {
         MakeSphere({0, 1, 10}, 0.5f);
       },
       {0.3f, 1, 0},
       Vec3::forward,
       9.6f},
      {"sphere passed 3 mm outside",
       [] {
         MakeSphere({0, 1, 10}, 0.5f);
       },
       {0.503f, 1, 0},
       Vec3::forward,
       -1.0f},
      {"capsule side",
       [] {
         MakeCapsuleAgent("A", {0, 0, 10});
       },
       {0.4f, 1, 0},
       Vec3::forward,
       9.7f},
      {"capsule passed 3 mm outside",
       [] {
         MakeCapsuleAgent("A", {0, 0, 10});
       },
       {0.503f, 1, 0},
       Vec3::forward,
       -1.0f},
      {"capsule cap from above",
       [] {
         MakeCapsuleAgent("A", {0, 0, 10});
       },
       {0.3f, 5, 10},
       Vec3::down,
       3.0f + 0.5f - 0.4f},
      {"capsule cap grazed 3 mm over",
       [] {
         MakeCapsuleAgent("A", {0, 0, 10});
       },
       {0, 2.003f, 0},
       Vec3::forward,
       -1.0f},
      {"floor grazed 5 mm over",
       [] {
         MakeBox({0, -0.5f, 0}, {100, 1, 100});
       },
       {0, 0.005f, -40},
       Vec3::forward,
       -1.0f},
      {"floor met at a shallow angle",
       [] {
         MakeBox({0, -0.5f, 0}, {100, 1, 100});
       },
       {0, 0.1f, -40},
       Vec3::Normalize(Vector3{0, -0.1f, 40}),
       std::sqrt(0.01f + 1600.0f),
       5e-3f},
      // Its bottom face lies on the ray; the flat of the face begins past the rounded edge.
      {"box standing where a ray runs along the floor",
       [] {
         MakeBox({0, 1, 10}, {1, 2, 1});
       },
       {0, 0, 0},
       Vec3::forward,
       9.5f + shape_math::BoxRounding({0.5f, 1, 0.5f}),
       5e-3f},
  };
  PhysicsWorld& world = PhysicsWorld::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    c.build();
    for (const bool indexed : {true, false}) {
      world.SetIndexedQueries(indexed);
      RaycastHit hit;
      const bool met = Physics::Raycast(c.origin, c.direction, hit, 100.0f);
      ASSERT_EQ(met, c.expected >= 0.0f) << (indexed ? "first-hit path" : "general path");
      if (met) { EXPECT_NEAR(hit.distance, c.expected, c.tolerance) << (indexed ? "first-hit path" : "general path"); }
    }
    world.SetIndexedQueries(true);
  }
}

TEST_F(PhysicsQueries, SphereCastAllReportsTheOverlappingColliderAtZeroAndOneFarAlong) {
  GameObject* touching = MakeSphere({0.8f, 0, 0}, 0.5f, "Touching");  // overlaps the start sphere
  GameObject* far = MakeBox({0, 40, 0}, {1, 1, 1}, "Far");
  GameObject* beside = MakeBox({5, 20, 0}, {1, 1, 1}, "Beside");  // out of the swept tube

  const auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, Vec3::up);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0].collider->gameObject(), touching);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(&hits[1].collider->gameObject(), far);
  EXPECT_NEAR(hits[1].distance, 39.0f, 1e-2f);
  EXPECT_NEAR(hits[1].point.y, 39.5f, 1e-2f);  // on the far box's face
  EXPECT_NEAR(hits[1].normal.y, -1.0f, 1e-2f);
  (void)beside;

  // The single cast leaves the overlapping collider out and meets the far one.
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vec3::up, hit));
  EXPECT_EQ(&hit.collider->gameObject(), far);
}

TEST_F(PhysicsQueries, SphereCastAllFromInsideAColliderReportsIt) {
  // Noise senders sweep from their own position and must reach their own body.
  auto self = MakeCapsuleAgent("Self", {0, 0, 0});
  const auto hits = Physics::SphereCastAll({0, 1, 0}, 3.0f, Vec3::up);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, self.capsule);
  EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsQueries, AThousandOverlapsComeInDistanceOrderThenCreationOrder) {
  // Mirror twins lie at exactly the same distance; the one made first must come first. Spheres
  // holding the centre are all at distance 0, in creation order, ahead of everything.
  std::vector<GameObject*> holding;
  std::vector<std::pair<GameObject*, GameObject*>> twins;  // made first, made second
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 500; ++i) {
    if (i % 50 == 0) holding.push_back(MakeSphere({next() - 0.5f, 0, next() - 0.5f}, 2.0f, "Holding"));
    const float x = 0.5f + 30.0f * next(), z = 60.0f * next() - 30.0f;
    GameObject* first = MakeSphere({-x, 0, z}, 0.25f, "First");
    twins.emplace_back(first, MakeSphere({x, 0, z}, 0.25f, "Second"));
  }
  const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 80.0f);
  ASSERT_EQ(found.size(), holding.size() + 2 * twins.size());
  std::unordered_map<const GameObject*, size_t> place;
  for (size_t i = 0; i < found.size(); ++i) place[&found[i]->gameObject()] = i;
  for (size_t i = 0; i < holding.size(); ++i) EXPECT_EQ(place[holding[i]], i);
  float last = 0.0f;
  for (size_t i = holding.size(); i < found.size(); ++i) {
    const float d = glm::length(found[i]->transform().position()) - 0.25f;
    EXPECT_GE(d, last - 1e-4f) << "at " << i;
    last = d;
  }
  for (const auto& [first, second] : twins) EXPECT_LT(place[first], place[second]);
  // Read from the physics world's records: the same colliders in the same order, each with its object.
  std::vector<Physics::Overlapping> records;
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 80.0f, records), static_cast<int>(found.size()));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(records[i].collider.get(), found[i]) << "at " << i;
    EXPECT_EQ(records[i].object, &found[i]->gameObject()) << "at " << i;
  }
}

TEST_F(PhysicsQueries, OverlapSphereWithAndWithoutTriggersAndLayerMasks) {
  GameObject* solid = MakeBox({2, 0, 0}, {1, 1, 1}, "Solid");
  GameObject* trigger = MakeBox({1, 0, 0}, {1, 1, 1}, "Trigger", true);
  GameObject* other = MakeSphere({0, 0, 3}, 0.5f, "OtherLayer");
  other->layer = 8;
  MakeBox({20, 0, 0}, {1, 1, 1}, "Outside");

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f)), (V{"Trigger", "Solid", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore)),
            (V{"Solid", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f, 1 << 8)), (V{"OtherLayer"}));
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f)), (V{"Solid", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f, LayerMask::kAllLayers, QueryTriggerInteraction::Collide)),
            (V{"Trigger", "Solid", "OtherLayer"}));
  // Layers and triggers changed once the colliders are old are seen after the sync.
  Physics::queriesHitTriggers = true;
  solid->layer = 8;
  trigger->GetComponent<Collider>()->isTrigger = false;
  Physics::SyncTransforms();
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f, 1 << 8)), (V{"Solid", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore)),
            (V{"Trigger", "Solid", "OtherLayer"}));
}

TEST_F(PhysicsQueries, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  GameObject* box = MakeBox({0, 0, 5}, {1, 1, 1});
  box->layer = LayerMask::kIgnoreRaycast;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, Physics::kInfinity, LayerMask::kAllLayers));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f).empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.0f, LayerMask::kAllLayers).size(), 1u);
}

TEST_F(PhysicsQueries, QueriesWhileTheWorldIsHeldSyncOnceAndSeeChangesAgainAfterTheOutermostHold) {
  GameObject* box = MakeBox({0, 0, 5}, {1, 1, 1});
  GameObject* fresh = nullptr;
  {
    const Physics::SameWorld outer;
    box->transform().SetPosition({0, 0, 3});  // before the hold's first query: seen
    fresh = MakeBox({0, 0, 2}, {1, 1, 1});    // so is a collider added then
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, fresh->GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.6f).size(), 2u);
    { const Physics::SameWorld inner; }
    // Still held: the world stands as the first query saw it.
    fresh->transform().SetPosition({10, 0, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, fresh->GetComponent<Collider>());
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Lines cast together in one hold, then to a box moved far beyond the scene as it was: the next
  // hold looks as far as the scene now reaches.
  const Vector3 near[1] = {{0, 0, 4}};
  {
    const Physics::SameWorld held;
    EXPECT_EQ(Physics::LinecastEach({0, 0, 0}, near, 1, &hit), 1u);
  }
  box->transform().SetPosition({0, 0, 500});
  fresh->transform().SetPosition({0, 0, 600});
  const Vector3 far[1] = {{0, 0, 550}};
  {
    const Physics::SameWorld held;
    ASSERT_EQ(Physics::LinecastEach({0, 0, 0}, far, 1, &hit), 1u);
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
  }
}

TEST_F(PhysicsQueries, AQuerySeesATransformMovedInTheSameFrame) {
  GameObject* box = MakeBox({0, 0, 5}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  box->transform().SetPosition({10, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  box->transform().SetPosition({0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Shapes changed in code are seen after the next step, or at once after SyncTransforms.
  box->GetComponent<BoxCollider>()->size = {1, 1, 3};
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
}

// Queries in a row skip their look at the transforms while none has changed; each change below, made
// between two queries of one frame on settled colliders, must still be seen by the second one.
TEST_F(PhysicsQueries, EveryKindOfTransformChangeIsSeenByTheNextQuery) {
  struct Scene {
    Transform* top;
    Transform* holder;
    Transform* box;
    Transform* mover;
  };
  struct Case {
    const char* name;
    void (*change)(const Scene&);
  };
  const Case cases[] = {
      {"grandparent moved",
       [](const Scene& s) {
         s.top->SetPosition({-5, 0, 0});
       }},
      {"parent moved locally",
       [](const Scene& s) {
         s.holder->SetLocalPosition({-5, 0, 3});
       }},
      {"parent turned",
       [](const Scene& s) {
         s.holder->SetLocalRotation(Quat::Euler({0, 90, 0}));
       }},
      {"parent turned in place",
       [](const Scene& s) {
         s.holder->Rotate({0, -90, 0});
       }},
      {"box translated",
       [](const Scene& s) {
         s.box->Translate({-5, 0, 0});
       }},
      {"box placed",
       [](const Scene& s) {
         s.box->SetPosition({0, 0, 4});
       }},
      {"box stretched",
       [](const Scene& s) {
         s.box->SetLocalScale({11, 1, 1});
       }},
      {"box re-parented, local place kept", [](const Scene& s) { s.box->SetParent(s.mover, false); }},
      {"box turned into the ray by its parent's turn",
       [](const Scene& s) {
         s.holder->SetRotation(Quat::Euler({0, -90, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    GameObject* top = Make("Top");
    GameObject* holder = Make("Holder");
    holder->transform().SetParent(&top->transform());
    GameObject* box = MakeBox({5, 0, 0}, {1, 1, 1});
    box->transform().SetParent(&holder->transform());
    GameObject* mover = Make("Mover", {-5, 0, 0});
    Frames(2);  // settled: no longer a newly added collider

    const Vector3 origin{0, 0, -20};
    EXPECT_FALSE(Physics::Raycast(origin, Vec3::forward));
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1.0f).size() == 1u);
    c.change({&top->transform(), &holder->transform(), &box->transform(), &mover->transform()});

    const Vector3 at = box->transform().position();
    const Vector3 half = box->transform().lossyScale() * 0.5f;
    ASSERT_LE(std::abs(at.x), half.x);  // every change puts the box on the ray
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vec3::forward, hit));
    EXPECT_EQ(&hit.collider->gameObject(), box);
    EXPECT_NEAR(hit.distance, at.z - half.z - origin.z, 1e-3f);
  }
}

// A rigidbody that joins or leaves a settled collider's object is seen by the next query: the hit
// reports it, and the collider is not lost from the queries meanwhile.
TEST_F(PhysicsQueries, ARigidbodyAddedOrRemovedIsSeenByTheNextQuery) {
  GameObject* box = MakeBox({0, 0, 5}, {1, 1, 1});
  Frames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);

  Rigidbody* rb = testsupport::AddFloatingBody(box);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.2f).size(), 1u);
  Frames(2);

  rb->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.2f).size(), 1u);
}

TEST_F(PhysicsQueries, InfiniteAndLimitedLengths) {
  MakeBox({0, 0, 5000}, {10, 10, 1}, "FarAway");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 4999.5f, 0.5f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, 4000.0f));
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 1.0f, Vec3::forward).size(), 1u);
}

TEST_F(PhysicsQueries, InvalidQueriesFindNothing) {
  MakeBox({0, 0, 0}, {100, 100, 100});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector3 origin;
    Vector3 dir;
    float length;
  };
  const Case cases[] = {
      {{0, 0, -80}, Vec3::zero, 10.0f},       // no direction
      {{0, 0, -80}, {nan, 0, 1}, 10.0f},      // broken direction
      {{nan, 0, -80}, Vec3::forward, 10.0f},  // broken origin
      {{0, 0, -80}, Vec3::forward, -5.0f},    // negative length
      {{0, 0, -80}, Vec3::forward, nan},      // broken length
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Physics::Raycast(c.origin, c.dir, c.length));
    EXPECT_TRUE(Physics::SphereCastAll(c.origin, 1.0f, c.dir, c.length).empty());
  }
  EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 0}, 1.0f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -80}, -1.0f).empty());
}

TEST_F(PhysicsQueries, HitOnAChildColliderReportsTheRigidbodyAndItsTransform) {
  GameObject* root = Make("Root", {0, 0, 5});
  auto* rb = testsupport::AddFloatingBody(root);
  GameObject* head = MakeSphere({0, 1, 5}, 0.3f, "Head");
  head->transform().SetParent(&root->transform());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, head->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, &root->transform());
  EXPECT_EQ(hit.collider->attachedRigidbody(), rb);

  GameObject* wall = MakeBox({0, 1, 10}, {2, 2, 1});
  ASSERT_TRUE(Physics::Raycast({0, 1, 7}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &wall->transform());
}

TEST_F(PhysicsQueries, MeshColliderIsHitAndBadIndicesAreLeftOutWithAWarning) {
  GameObject* go = Make("Ramp");
  auto* mesh = go->AddComponent<MeshCollider>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {nan, 0, 0}};
  // The last two triangles point past the vertices and at a broken one; two indices are left over.
  mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 2, 99, 0, 1, 4, 2, 3};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, Vec3::down, hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_TRUE(Logged("has 2 triangles with indices out of range or broken vertices and 2 indices left over"))
      << AllLogs();
  EXPECT_FALSE(Physics::Raycast({6, 3, 1}, Vec3::down));
  // A mesh has no inside: a ray from below still meets it.
  EXPECT_TRUE(Physics::Raycast({1, -3, 1}, Vec3::up));
  // Overlaps measure to the nearest triangle.
  EXPECT_EQ(Physics::OverlapSphere({1, 0.9f, 1}, 1.0f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({1, 1.1f, 1}, 1.0f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({7, 0.0f, 1}, 1.0f).empty());
  const auto swept = Physics::SphereCastAll({1, 0.5f, 1}, 1.0f, Vec3::up);
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_EQ(swept[0].distance, 0.0f);
  EXPECT_NEAR(swept[0].point.y, 0.0f, 1e-4f);
  // Data edited in place is rebuilt once marked.
  for (Vector3& v : mesh->vertices) v.y = 1.0f;
  mesh->MarkShapeDirty();
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, Vec3::down, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(PhysicsQueries, ClosestPointBoundsAndContainment) {
  GameObject* go = MakeBox({0, 1, 0}, {2, 2, 2});
  go->transform().SetRotation(Quat::Euler(0, 45, 0));
  auto* box = go->GetComponent<BoxCollider>();
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
  EXPECT_TRUE(box->ContainsPoint({0, 1, 0}));
  EXPECT_EQ(box->ClosestPoint({0.2f, 1, 0}), (Vector3{0.2f, 1, 0}));
  const Vector3 p = box->ClosestPoint({0, 1, 10});
  EXPECT_NEAR(p.z, std::sqrt(2.0f), 1e-4f);

  auto agent = MakeCapsuleAgent("Agent", {5, 0, 0});
  EXPECT_NEAR(agent.capsule->bounds().extents.y, 1.0f, 1e-5f);
  EXPECT_NEAR(agent.capsule->bounds().center.y, 1.0f, 1e-5f);
  // Scale reaches the shape: a doubled capsule is twice as tall.
  agent.object->transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(agent.capsule->bounds().extents.y, 2.0f, 1e-5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 3.5f, -5}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, agent.capsule);
}

TEST_F(PhysicsQueries, DestroyedCollidersAreGone) {
  GameObject* box = MakeBox({0, 0, 5}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  DestroyImmediate(box);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  GameObject* later = MakeBox({0, 0, 6}, {1, 1, 1});
  Destroy(later);
  Frames(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  later = MakeBox({0, 0, 6}, {1, 1, 1});
  later->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  later->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
}

TEST_F(PhysicsQueries, AColliderSwitchedOffAndOnAgainIsSeenAsItIsNow) {
  GameObject* ball = MakeSphere({0, 0, 5}, 0.5f);
  auto* sphere = ball->GetComponent<SphereCollider>();
  Frames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // Same shape, same place: found again just as before.
  ball->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  ball->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  Frames(2);

  // Changed while off (size, place, scale, a trigger now, a rigidbody below it): seen as it is now.
  ball->SetActive(false);
  sphere->radius = 1.0f;
  ball->transform().SetPosition({0, 0, 8});
  ball->transform().SetLocalScale({2, 2, 2});
  ball->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  Frames(2);
  ball->SetActive(false);
  sphere->isTrigger = true;
  ball->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.0f, LayerMask::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
  ball->SetActive(false);
  sphere->isTrigger = false;
  Rigidbody* rb = testsupport::AddFloatingBody(ball);
  ball->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  Frames(2);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

  // A mesh edited in place while off is rebuilt, as a new collider would be.
  GameObject* floor = Make("Floor");
  auto* mesh = floor->AddComponent<MeshCollider>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, Vec3::down, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  floor->SetActive(false);
  for (Vector3& v : mesh->vertices) v.y = 1.0f;
  floor->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, Vec3::down, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

}  // namespace
