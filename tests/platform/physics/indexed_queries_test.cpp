// The indexed queries (the grid's overlaps, the first-hit ray) against the general path over the
// broadphase, on crowded layouts: the same colliders in the same order, the same first hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;
using testsupport::MakeBox;
using testsupport::MakeCapsuleAgent;
using testsupport::MakeFloor;
using testsupport::MakeSphere;
using testsupport::MakeWall;

struct Layout {
  const char* name;
  int agents;
  float area;               // side of the square they stand in
  bool walls;               // a row of cover walls and some turned boxes
  bool triggers;            // trigger zones across the field
  bool extraPerAgent;       // a trigger capsule and a head sphere on each agent, as the agents carry
  bool meshFloor;           // the floor as a triangle mesh instead of a box
  bool lowAndHigh = false;  // the extra colliders below and above the eyes instead of across them
};

class IndexedQueries : public testsupport::EngineTest {
 protected:
  std::vector<Transform*> Build(const Layout& l) {
    std::vector<Transform*> agents;
    if (l.meshFloor) {
      GameObject* ground = Make("Ground");
      auto* mesh = ground->AddComponent<MeshCollider>();
      const float h = l.area;
      mesh->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
      mesh->triangles = {0, 2, 1, 0, 3, 2};
    } else {
      MakeFloor(l.area * 2.0f);
    }
    if (l.walls) {
      for (int k = -4; k <= 4; ++k) MakeBox({static_cast<float>(k) * 8.0f, 1.25f, 0}, {4, 2.5f, 1}, "Cover");
      for (int k = 0; k < 6; ++k) {
        GameObject* b = MakeBox({Random::Range(-l.area / 2, l.area / 2), 0.5f, Random::Range(-l.area / 2, l.area / 2)},
                                {1.5f, 1, 0.6f}, "Crate");
        b->transform().SetEulerAngles({0, Random::Range(0.0f, 90.0f), Random::Range(0.0f, 20.0f)});
      }
      MakeWall({-30, 0, 20}, {30, 0, 25});  // long, slanted
    }
    if (l.triggers)
      for (int k = 0; k < 5; ++k)
        MakeBox({Random::Range(-l.area / 2, l.area / 2), 1, Random::Range(-l.area / 2, l.area / 2)}, {6, 2, 6}, "Zone",
                true);
    for (int i = 0; i < l.agents; ++i) {
      const Vector3 feet{Random::Range(-l.area / 2, l.area / 2), 0, Random::Range(-l.area / 2, l.area / 2)};
      auto agent = MakeCapsuleAgent("Agent" + std::to_string(i), feet, 0.4f, 1.8f, i % 3 == 0);
      if (l.extraPerAgent) {
        auto* sense = agent.object->AddComponent<CapsuleCollider>();
        sense->isTrigger = true;
        // Below and above the eyes, wider than the body, so that steep rays meet them first.
        sense->radius = l.lowAndHigh ? 0.7f : 0.4f;
        sense->height = l.lowAndHigh ? 2.0f : 1.8f;
        sense->center = {0, l.lowAndHigh ? 0.0f : 0.9f, 0};
        GameObject* head =
            MakeSphere(feet + Vector3{0, l.lowAndHigh ? 2.2f : 1.7f, 0}, l.lowAndHigh ? 0.5f : 0.2f, "Head");
        head->transform().SetParent(&agent.object->transform());
      }
      agents.push_back(&agent.object->transform());
    }
    return agents;
  }

  void TearDown() override {
    PhysicsWorld::Get().SetIndexedQueries(true);
    testsupport::EngineTest::TearDown();
  }
};

struct Shot {
  bool hit = false;
  Collider* collider = nullptr;
  float distance = 0.0f;
  Transform* transform = nullptr;
};

Shot Line(const Vector3& a, const Vector3& b, QueryTriggerInteraction q) {
  RaycastHit h;
  Shot s;
  s.hit = Physics::Linecast(a, b, h, LayerMask::kDefaultRaycastLayers, q);
  if (s.hit) s.collider = h.collider, s.distance = h.distance, s.transform = h.transform;
  return s;
}

TEST_F(IndexedQueries, OverlapsAndFirstHitsMatchTheGeneralPath) {
  const Layout layouts[] = {
      {"open crowd", 120, 40.0f, false, false, false, false},
      {"crowd behind cover", 150, 50.0f, true, false, false, false},
      {"cover and trigger zones", 150, 50.0f, true, true, false, false},
      {"three colliders per agent", 120, 40.0f, true, true, true, false},
      {"dense, on a mesh floor", 200, 24.0f, true, false, true, true},
      {"packed, trigger capsules below the eyes and heads above", 240, 14.0f, false, false, true, false, true},
  };
  PhysicsWorld& world = PhysicsWorld::Get();
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    Engine::Get().Reset();
    Random::InitState(11);
    const std::vector<Transform*> agents = Build(l);
    Frames(2);
    // A few moved since the last step: the queries must see them where they are now.
    for (size_t i = 0; i < agents.size(); i += 7) agents[i]->Translate({0.7f, 0, -0.3f});

    int compared = 0, hits = 0;
    for (size_t i = 0; i < agents.size(); i += 3) {
      const Vector3 eye = agents[i]->position() + Vector3{0, 1.6f, 0};
      for (const float radius : {3.0f, 12.0f, 40.0f}) {
        world.SetIndexedQueries(false);
        const std::vector<Collider*> general = Physics::OverlapSphere(eye, radius);
        world.SetIndexedQueries(true);
        ASSERT_EQ(Physics::OverlapSphere(eye, radius), general) << "radius " << radius;
      }
      for (size_t k = 1; k < 12; ++k) {
        const Transform* other = agents[(i + k * 13) % agents.size()];
        for (const float height : {0.1f, 0.9f, 1.7f}) {
          const Vector3 target = other->position() + Vector3{0, height, 0};
          for (auto q : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
            world.SetIndexedQueries(false);
            const Shot general = Line(eye, target, q);
            world.SetIndexedQueries(true);
            const Shot indexed = Line(eye, target, q);
            ASSERT_EQ(indexed.hit, general.hit) << "from agent " << i << " to " << target.x << ", " << target.z;
            ASSERT_EQ(indexed.collider, general.collider)
                << "from agent " << i << ": " << (indexed.hit ? indexed.collider->gameObject().name : "nothing")
                << " instead of " << (general.hit ? general.collider->gameObject().name : "nothing");
            if (general.hit) { EXPECT_EQ(indexed.distance, general.distance); }
            ++compared;
            hits += general.hit ? 1 : 0;
          }
        }
      }
      // Rays in every direction, down to the floor and up to the sky.
      const Vector3 dir{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 0.3f), Random::Range(-1.0f, 1.0f)};
      RaycastHit g, x;
      world.SetIndexedQueries(false);
      const bool gh = Physics::Raycast(eye, dir, g, 60.0f);
      world.SetIndexedQueries(true);
      ASSERT_EQ(Physics::Raycast(eye, dir, x, 60.0f), gh);
      if (gh) { EXPECT_EQ(x.collider, g.collider); }
    }
    EXPECT_GT(compared, 500);
    EXPECT_GT(hits, compared / 4);  // the layouts block and hit plenty

    // A sight scan: a long burst of lines from one eye to everyone, answered from the fan of
    // entries around it once the burst is long enough, and still the general path's answers.
    // Bursts take turns: lines cast one by one, the three lines to each agent cast together as a
    // sight test does, and those three with a fourth.
    for (size_t i = 0; i < agents.size(); i += 29) {
      const Vector3 eye = agents[i]->position() + Vector3{0, 1.6f, 0};
      const size_t turn = (i / 29) % 3;
      const bool batched = turn > 0;
      const int lines = turn == 1 ? 3 : 4;
      for (const Transform* other : agents) {
        // The fourth line goes a little to one side: mostly the same bin of the fan, another
        // direction, which must not share the others' screening.
        const Vector3 targets[4] = {other->position() + Vector3{0, 0.1f, 0}, other->position() + Vector3{0, 0.9f, 0},
                                    other->position() + Vector3{0, 1.7f, 0},
                                    other->position() + Vector3{0.3f, 0.9f, 0}};
        Shot general[4], indexed[4];
        world.SetIndexedQueries(false);
        for (int k = 0; k < 4; ++k) general[k] = Line(eye, targets[k], QueryTriggerInteraction::Collide);
        world.SetIndexedQueries(true);
        if (batched) {
          RaycastHit lineHits[4];
          const unsigned met = Physics::LinecastEach(eye, targets, lines, lineHits, LayerMask::kDefaultRaycastLayers,
                                                     QueryTriggerInteraction::Collide);
          for (int k = 0; k < lines; ++k)
            if (met >> k & 1u) indexed[k] = {true, lineHits[k].collider, lineHits[k].distance};
        } else {
          for (int k = 0; k < lines; ++k) indexed[k] = Line(eye, targets[k], QueryTriggerInteraction::Collide);
        }
        for (int k = 0; k < lines; ++k) {
          ASSERT_EQ(indexed[k].hit, general[k].hit) << "burst from agent " << i << ", line " << k;
          ASSERT_EQ(indexed[k].collider, general[k].collider) << "burst from agent " << i << ", line " << k;
          if (general[k].hit) { EXPECT_EQ(indexed[k].distance, general[k].distance); }
        }
        // Asked only whether each line meets the agent first, the answers are the general path's.
        Physics::LineEnd ends[4];
        Physics::LinecastEachToward(eye, targets, lines, *other, ends, LayerMask::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide);
        for (int k = 0; k < lines; ++k) {
          const Physics::LineEnd expected = !general[k].hit                 ? Physics::LineEnd::Nothing
                                            : general[k].transform == other ? Physics::LineEnd::Object
                                                                            : Physics::LineEnd::Obstacle;
          ASSERT_EQ(ends[k], expected) << "burst from agent " << i << " toward " << other->gameObject().name
                                       << ", line " << k;
        }
      }
      // Then steep rays from the same eye, down past the neighbours' shoulders and up to their heads.
      for (int k = 0; k < 60; ++k) {
        const Vector3 dir{Random::Range(-1.0f, 1.0f), Random::Range(-2.0f, 2.0f), Random::Range(-1.0f, 1.0f)};
        RaycastHit g, x;
        world.SetIndexedQueries(false);
        const bool gh =
            Physics::Raycast(eye, dir, g, 8.0f, LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
        world.SetIndexedQueries(true);
        ASSERT_EQ(
            Physics::Raycast(eye, dir, x, 8.0f, LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide), gh)
            << "steep ray from agent " << i;
        if (gh) { EXPECT_EQ(x.collider, g.collider) << "steep ray from agent " << i; }
      }
    }
  }
}

}  // namespace

namespace {

// Lines toward an object whose colliders and rigidbody change between casts: each cast answers
// as the general path does for the object as it is then, not as it was at an earlier cast.
TEST_F(IndexedQueries, LinesTowardAnObjectFollowItsCollidersAsTheyChange) {
  MakeFloor(60.0f);
  const Vector3 eye{0, 1.6f, 0};
  auto target = MakeCapsuleAgent("Target", {0, 0, 12}, 0.4f, 1.8f, false);
  MakeSphere({0, 0.9f, 10.5f}, 0.6f, "InFront");  // hides the target's middle
  const Vector3 ends[3] = {{0, 0.1f, 12}, {0, 0.9f, 12}, {0, 1.7f, 12}};
  auto check = [&](const char* step) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Several casts in a row, as a scan makes them.
    for (int round = 0; round < 3; ++round) {
      Physics::LineEnd got[3];
      Physics::LinecastEachToward(eye, ends, 3, target.object->transform(), got);
      for (int k = 0; k < 3; ++k) {
        world.SetIndexedQueries(false);
        const Shot general = Line(eye, ends[k], QueryTriggerInteraction::UseGlobal);
        world.SetIndexedQueries(true);
        const Physics::LineEnd expected = !general.hit ? Physics::LineEnd::Nothing
                                          : general.transform == &target.object->transform()
                                              ? Physics::LineEnd::Object
                                              : Physics::LineEnd::Obstacle;
        ASSERT_EQ(got[k], expected) << step << ", line " << k;
      }
    }
  };
  // A wide sphere on the target, reaching in front of what hides it, made switched off.
  auto* shield = target.object->AddComponent<SphereCollider>();
  shield->radius = 2.0f;
  shield->center = {0, 0.9f, -1.5f};
  shield->SetEnabled(false);
  check("as made");
  shield->SetEnabled(true);  // now the target is met first
  check("with the wide collider switched on");
  shield->SetEnabled(false);
  check("with it switched off again");
  shield->SetEnabled(true);
  target.object->AddComponent<Rigidbody>()->isKinematic = true;
  check("with a rigidbody");
}

}  // namespace

namespace {

// Rays straight down and straight up through a crowd standing on one spot, from below, within and
// above its capsules and spheres, as the ground probe and a look overhead cast them: the general
// path's first hits.
TEST_F(IndexedQueries, StraightDownAndUpRaysThroughACrowdOnOneSpot) {
  MakeFloor(20.0f);
  for (int i = 0; i < 12; ++i) {
    const float x = 0.05f * static_cast<float>(i % 4), z = 0.05f * static_cast<float>(i / 4);
    MakeCapsuleAgent("Agent" + std::to_string(i), {x, 0.3f * static_cast<float>(i % 3), z}, 0.4f, 1.8f, false);
    MakeSphere({x, 2.4f, z}, 0.2f, "Head");
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  int compared = 0, hits = 0;
  for (float y : {0.05f, 0.2f, 0.5f, 1.0f, 2.3f, 2.5f, 3.0f})
    for (float x : {-0.3f, 0.0f, 0.1f, 0.5f})
      for (const Vector3& dir : {Vec3::down, Vec3::up}) {
        const Vector3 origin{x, y, 0.05f};
        RaycastHit g, h;
        world.SetIndexedQueries(false);
        const bool general = Physics::Raycast(origin, dir, g, 3.0f);
        world.SetIndexedQueries(true);
        ASSERT_EQ(Physics::Raycast(origin, dir, h, 3.0f), general) << "from " << x << ", " << y;
        ++compared;
        if (!general) continue;
        ++hits;
        EXPECT_EQ(h.collider, g.collider) << "from " << x << ", " << y;
        EXPECT_EQ(h.distance, g.distance) << "from " << x << ", " << y;
      }
  EXPECT_GT(hits, compared / 3);
}

}  // namespace
