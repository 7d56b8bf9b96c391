/*
 * Checks an agent's perception: the timed scan that sorts nearby objects into enemies and allies,
 * the angle and line-of-sight tests, the memory of sighted enemies, the ground probe, the noise
 * flag and the enemy-to-ally ratio. Most tests place a Watcher and some Bodies, run simulated time
 * just past a due moment and compare the public lists. The timing matters: the first scan comes at
 * 0.5 s, a missing eye point is filled in at 1 s, and the memory is wiped at 10 s. Disabling the
 * component drops its pending timers, which several tests use on purpose. For crowded scenes,
 * ExpectedEnemies recomputes the scan's rule as a reference.
 */
#include "agents/sense/awareness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "platform/core/engine.h"
#include "platform/core/gizmos.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "tests/agents/sense/sense_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using sensetest::Body;
using sensetest::Box;
using sensetest::Objects;
using sensetest::Watcher;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using vandrel::Awareness;

class AwarenessTest : public testsupport::EngineTest {};

TEST_F(AwarenessTest, ScanSortsFoundAgentsByFaction) {
  // "Both" stands in the enemy and the ally list; the enemy list wins, and such an agent must not
  // appear among the allies as well.
  Awareness* a = Watcher({0, 0, 0}, {{"Red", "Both"}, {"Blue", "Green", "Both"}});
  GameObject* red = Body("Red", {0, 0, 6}, "Red");
  GameObject* both = Body("Both", {0, 0, -6}, "Both");
  GameObject* blue = Body("Blue", {4, 0, 0}, "Blue");
  GameObject* green = Body("Green", {-4, 0, 0}, "Green");
  Body("Neutral", {6, 0, 6}, "Neutral");
  Body("Nobody", {-6, 0, 6}, "");
  Body("Far red", {0, 0, 80}, "Red");

  // Just past the first scan at 0.5 s; the same wait is used throughout for "one scan has run".
  Seconds(0.55f);
  EXPECT_THAT(Objects(a->enemyList), UnorderedElementsAre(red, both));
  EXPECT_THAT(Objects(a->allyList), UnorderedElementsAre(blue, green));
  EXPECT_THAT(Objects(a->lastSightedEnemyList), UnorderedElementsAre(red, both));
  // Every collider in the sphere, the agent's own and those without identity included.
  EXPECT_EQ(a->objectsWithinSight.size(), 7u);
}

TEST_F(AwarenessTest, NothingIsScannedBeforeTheFirstInterval) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}});
  Body("Red", {0, 0, 6}, "Red");
  Seconds(0.45f);
  EXPECT_THAT(a->enemyList, IsEmpty());
  EXPECT_THAT(a->objectsWithinSight, IsEmpty());
}

TEST_F(AwarenessTest, SightAngleIsAHalfAngleFromTheScannerForward) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}, true, [](Awareness& w) {
                                       // With the sight-line test off, bodies cannot hide one
                                       // another and the angle alone decides.
                                       w.angleOfSight = 90.0f;
                                       w.checkLOS = false;
                                     }});
  // Directions on the ground from the agent; the eye above looks level along +z, so "beside" is
  // exactly 90 degrees away even though the feet are below the eye.
  struct Case {
    const char* name;
    Vector3 direction;
    bool seen;
  };
  // A target at exactly 90 degrees still counts as seen. The 91 degree entry drops z by about the
  // tangent of one degree, which puts it just past the limit.
  const Case cases[] = {{"ahead", {0, 0, 1}, true},
                        {"diagonal", {1, 0, 1}, true},
                        {"beside", {1, 0, 0}, true},
                        {"other side", {-1, 0, 0}, true},
                        {"91 degrees", {1, 0, -0.01746f}, false},
                        {"behind", {0, 0, -1}, false}};
  std::vector<std::pair<GameObject*, bool>> bodies;
  float radius = 5.0f;
  for (const Case& c : cases) {
    bodies.emplace_back(Body(c.name, platform::Vec3::Normalize(c.direction) * radius, "Red"), c.seen);
    // Distances run 5, 8, 11 and so on up to 20, so the bodies do not overlap.
    radius += 3.0f;
  }
  Seconds(0.55f);
  for (auto& [body, seen] : bodies) {
    // Looked up one by one, so that a failure names the direction that went wrong.
    const bool listed = std::find(a->enemyList.begin(), a->enemyList.end(), body) != a->enemyList.end();
    EXPECT_EQ(listed, seen) << body->name;
  }
}

TEST_F(AwarenessTest, SightFollowsTheScannerNotTheBody) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}, true, [](Awareness& w) { w.angleOfSight = 45.0f; }});
  GameObject* ahead = Body("Ahead", {0, 0, 8}, "Red");
  GameObject* right = Body("Right", {8, 0, 0}, "Red");
  // Turns only the eye. With a half-angle of 45 degrees, each of the two facings admits just one
  // of the bodies, so the list shows which transform was used.
  a->scannerPosition->SetEulerAngles({0, 90, 0});  // the eye looks along +x
  Seconds(0.55f);
  EXPECT_THAT(Objects(a->enemyList), ElementsAre(right));
  (void)ahead;
}

// A wall between the eye and an enemy 6 units away, tall up to `wallTop`. The three sight lines
// (to the feet, the middle and the top of the enemy) cross the wall at heights 0.8, 1.3 and 1.8.
struct WallCase {
  const char* name;
  float wallTop;  // 0: no wall
  bool checkLOS;
  bool seen;
};

class AwarenessWallTest : public AwarenessTest, public testing::WithParamInterface<WallCase> {};

// Traced against the crossing heights 0.8, 1.3 and 1.8: a wall of 0.5 leaves the first line free,
// 1.0 stops it but not the second, 1.5 leaves only the third, and 2.5 stops all three. With
// checkLOS off, the 2.5 wall makes no difference.
TEST_P(AwarenessWallTest, LineOfSightTriesThreeHeights) {
  const WallCase& c = GetParam();
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}, true, [&](Awareness& w) { w.checkLOS = c.checkLOS; }});
  GameObject* red = Body("Red", {0, 0, 6}, "Red");
  // A box is centred on its position, so half the height as y makes the wall stand on the ground.
  if (c.wallTop > 0) Box("Wall", {0, c.wallTop / 2, 3}, {4, c.wallTop, 0.2f});
  Seconds(0.55f);
  EXPECT_EQ(a->enemyList.size(), c.seen ? 1u : 0u);
  // An enemy that fails the sight test must not enter the memory either.
  EXPECT_EQ(a->lastSightedEnemyList.size(), c.seen ? 1u : 0u);
  if (c.seen) { EXPECT_EQ(a->enemyList[0].get(), red); }
}

// The lambda turns each case's name into part of the test name, so the names must stay unique and
// purely alphanumeric, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Walls, AwarenessWallTest,
                         testing::Values(WallCase{"Open", 0, true, true}, WallCase{"KneeHigh", 0.5f, true, true},
                                         WallCase{"WaistHigh", 1.0f, true, true},
                                         WallCase{"ChestHigh", 1.5f, true, true},
                                         WallCase{"FullWall", 2.5f, true, false},
                                         WallCase{"FullWallNoCheck", 2.5f, false, true}),
                         [](const testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

TEST_F(AwarenessTest, AnEnemyWithoutColliderOnItsPositionIsNotSeen) {
  // The enemy's collider is a small sphere high above its position: no sight line touches it.
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}});
  GameObject* red = GameObject::Create("Red");
  red->transform().SetPosition({0, 0, 6});
  red->AddComponent<vandrel::Identity>()->faction = "Red";
  auto* sphere = red->AddComponent<platform::SphereCollider>();
  sphere->center = {0, 20, 0};
  sphere->radius = 0.2f;
  Seconds(0.55f);
  EXPECT_THAT(a->enemyList, IsEmpty());
  // The watcher's own collider and the high sphere: the range query did meet the enemy, so it was
  // the sight test that rejected it.
  EXPECT_EQ(a->objectsWithinSight.size(), 2u);
}

// An enemy whose box floats above its position (y 0.5 to 1.5, 6 units away): the line to the feet
// passes under the box. Meeting nothing there ends the test; meeting a low kerb in front of the
// feet moves it up to the next height, whose line reaches the box.
TEST_F(AwarenessTest, OnlyAnObstacleMovesTheSightLineUp) {
  struct Case {
    const char* name;
    bool kerb;
    bool seen;
  };
  const Case cases[] = {{"nothing under the first line", false, false}, {"a kerb under the first line", true, true}};
  float x = 0;
  for (const Case& c : cases) {
    Awareness* a = Watcher({x, 0, 0}, {{"Red"}, {}, true, [](Awareness& w) { w.sightRange = 10.0f; }},
                           std::string("Watcher ") + c.name);
    GameObject* red = GameObject::Create("Red");
    red->transform().SetPosition({x, 0, 6});
    red->AddComponent<vandrel::Identity>()->faction = "Red";
    auto* box = red->AddComponent<platform::BoxCollider>();
    box->center = {0, 1, 0};
    box->size = {1, 1, 1};
    // The eye is 1.6 high, as the wall cases' crossing heights imply. At z = 5 the line to the
    // feet has come down to about 0.27 and strikes the 0.4 kerb. The next line aims half a unit
    // up: it passes the kerb at about 0.68 and meets the box's front at about 0.59, above its
    // lower edge of 0.5.
    if (c.kerb) Box("Kerb", {x, 0.2f, 5}, {1, 0.4f, 0.2f});
    Seconds(0.55f);
    EXPECT_EQ(a->enemyList.size(), c.seen ? 1u : 0u) << c.name;
    // Earlier cases stay in the scene; 40 units of spacing with a sight range of 10 keeps them
    // apart.
    x += 40;
  }
}

TEST_F(AwarenessTest, SightMemoryIsUniqueInFirstSightingOrderAndWiped) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}});
  GameObject* first = Body("First", {0, 0, 9}, "Red");
  first->AddComponent<platform::SphereCollider>()->center = {0, 1, 0};  // two colliders: visited twice
  GameObject* second = Body("Second", {3, 0, 40}, "Red");
  second->transform().SetPosition({3, 0, 100});  // out of range at the first scans
  // Two scans have run, at 0.5 and 1.0 s. The list below holds the first enemy twice because of
  // its two colliders, and not four times, because each scan starts from an empty list.
  Seconds(1.05f);
  EXPECT_THAT(Objects(a->enemyList), ElementsAre(first, first));
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(first));

  second->transform().SetPosition({3, 0, 4});  // nearer than the first, but sighted later
  // The scan at 1.5 s adds the second enemy behind the first, although it is now the nearer one.
  Seconds(0.5f);
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(first, second));

  // Covers x from -0.75 to 0.75, so it blocks the view to x = 0 and leaves the second enemy at x =
  // 3 in sight. The current list then drops the first enemy while the memory keeps it.
  Box("Wall", {0, 1.5f, 6}, {1.5f, 3, 0.2f});  // hides the first only
  Seconds(1.0f);
  EXPECT_THAT(Objects(a->enemyList), ElementsAre(second));
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(first, second));

  // The clock stands at 2.55 s, so this runs it to 10.15 s.
  Seconds(10.2f - 2.55f - 0.05f);  // just past the wipe at 10 s and its following scan
  EXPECT_THAT(Objects(a->lastSightedEnemyList), IsEmpty());
  // At 10.65 s a later scan has refilled the memory, with the second enemy only, as the wall still
  // hides the first.
  Seconds(0.5f);
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(second));
}

TEST_F(AwarenessTest, DeadEnemiesAreListedButNotRemembered) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}});
  GameObject* dead = Body("Dead", {0, 0, 6}, "Red");
  auto* deadHealth = dead->AddComponent<vandrel::Health>();
  GameObject* inert = Body("Inert", {3, 0, 6}, "Red");  // dead, but its health module is switched off
  auto* inertHealth = inert->AddComponent<vandrel::Health>();
  // Lets the health modules have their first run before they are killed.
  Frames(1);
  deadHealth->Kill();
  inertHealth->Kill();
  inertHealth->SetEnabled(false);
  ASSERT_FALSE(deadHealth->alive);
  Seconds(0.55f);
  EXPECT_THAT(Objects(a->enemyList), UnorderedElementsAre(dead, inert));
  // The current list ignores health altogether. The memory skips an enemy whose enabled health
  // module reports it dead, but a disabled module is not consulted, so the inert body is
  // remembered.
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(inert));
}

TEST_F(AwarenessTest, NoScanBeforeTheEyePointIsSet) {
  // No scanner: the first scan (at 0.5 s) comes before the delayed start (1 s) defaults it.
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}, false});
  GameObject* red = Body("Red", {0, 0, 6}, "Red");
  a->enemyList.emplace_back(red);  // a stale entry: the scan still clears the lists
  Seconds(0.55f);
  EXPECT_FALSE(a->scannerPosition);
  EXPECT_THAT(a->enemyList, IsEmpty());
  // This list is empty too, although the watcher's own collider would be in range: without an eye
  // point the range query's result is not stored.
  EXPECT_THAT(a->objectsWithinSight, IsEmpty());
  EXPECT_THAT(a->lastSightedEnemyList, IsEmpty());
  // Brings the clock to 1.05 s, just past the moment the eye point is defaulted; the next half
  // second includes the scan at 1.5 s, which can then see.
  Seconds(0.5f);
  ASSERT_EQ(a->scannerPosition.get(), &a->transform());  // the cache's transform of the agent
  Seconds(0.5f);
  EXPECT_THAT(Objects(a->enemyList), ElementsAre(red));
}

TEST_F(AwarenessTest, ADisableThatCancelledTheScannerDefaultLeavesTheAgentWithoutSight) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}, false});
  Body("Red", {0, 0, 6}, "Red");
  // Before the default is due at 1 s, so the disable below still finds it pending.
  Seconds(0.3f);
  a->SetEnabled(false);  // drops the pending default of the scanner; only the first run schedules it
  a->SetEnabled(true);
  // Runs to 2.3 s, well past the original due time, to show that re-enabling did not bring the
  // default back.
  Seconds(2.0f);
  EXPECT_FALSE(a->scannerPosition);
  EXPECT_THAT(a->enemyList, IsEmpty());
}

TEST_F(AwarenessTest, GroundProbeReachesHalfAUnitFromJustAboveTheFeet) {
  struct Case {
    float groundBelow;
    bool inAir;
  };
  // The probe starts 0.1 above the feet and is 0.5 long, so it ends 0.4 below them: ground at 0.39
  // is met, at 0.41 it is missed.
  const Case cases[] = {{0.0f, false}, {0.3f, false}, {0.39f, false}, {0.41f, true}, {0.5f, true}, {3.0f, true}};
  std::vector<Awareness*> probes;
  float x = 0;
  for (const Case& c : cases) {
    // The box is 1 unit thick, so its centre lies half a unit below the wanted surface and its top
    // comes out at exactly -groundBelow.
    Box("Floor", {x, -c.groundBelow - 0.5f, 0}, {2, 1, 2});
    probes.push_back(Watcher({x, 0, 0}, {{}, {}, false}, "Probe " + std::to_string(c.groundBelow)));
    // Floors are 2 wide and 5 apart, so each probe can meet only its own.
    x += 5;
  }
  Seconds(0.15f);
  for (size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i]->isInAir, cases[i].inAir) << cases[i].groundBelow;
    if (cases[i].inAir) {
      // In the air the stored hit must be empty, so that no stale ground is left to read.
      EXPECT_FALSE(probes[i]->groundHit.collider);
      continue;
    }
    ASSERT_TRUE(probes[i]->groundHit.collider) << cases[i].groundBelow;
    EXPECT_EQ(probes[i]->groundHit.collider->gameObject().name, "Floor");
    EXPECT_NEAR(probes[i]->groundHit.point.y, -cases[i].groundBelow, 1e-3f);
  }
}

TEST_F(AwarenessTest, GroundProbeStartsAtTheBasePosition) {
  Box("Floor", {0, -0.5f, 0}, {2, 1, 2});
  Awareness* a = Watcher({0, 0, 0}, {{}, {}, false});
  GameObject* foot = GameObject::Create("Foot");
  // From y 1.0 the probe ends at 0.6, above the floor at 0; from 0.2 it ends at -0.2 and reaches
  // it. The agent itself stands on the floor throughout, so the result can only follow the foot.
  foot->transform().SetPosition({0, 1.0f, 0});
  a->basePosition = &foot->transform();
  Seconds(0.15f);
  EXPECT_TRUE(a->isInAir);
  foot->transform().SetPosition({0, 0.2f, 0});
  Seconds(0.1f);
  EXPECT_FALSE(a->isInAir);
}

TEST_F(AwarenessTest, RatioCountsEnemiesPerAllyInWholeNumbers) {
  struct Case {
    int enemies;
    int allies;
    int enemiesOutOfRange;
    float expected;
  };
  // The values match whole-number division of the enemies in range by the allies plus one: 5 / (1
  // + 1) = 2, 2 / (2 + 1) = 0, 7 / (2 + 1) = 2. The extra one also keeps a case without allies
  // from dividing by zero: 3 / (0 + 1) = 3.
  const Case cases[] = {{5, 1, 0, 2}, {2, 2, 0, 0}, {1, 0, 0, 1}, {0, 3, 0, 0}, {3, 0, 4, 3}, {7, 2, 0, 2}};
  Awareness* a = Watcher({0, 0, 0}, {{}, {}, false});
  a->SetEnabled(false);  // the lists are filled by hand
  for (const Case& c : cases) {
    a->enemyList.clear();
    a->allyList.clear();
    for (int i = 0; i < c.enemies; ++i) a->enemyList.emplace_back(Body("E", {float(i), 0, 5}, "Red"));
    // Listed but at least 15 units away, beyond the 10 passed below, so the range argument must
    // leave these out.
    for (int i = 0; i < c.enemiesOutOfRange; ++i) a->enemyList.emplace_back(Body("Far", {float(i), 0, 15}, "Red"));
    for (int i = 0; i < c.allies; ++i) a->allyList.emplace_back(Body("A", {float(i), 0, -5}, "Blue"));
    EXPECT_FLOAT_EQ(a->CalculateEnemyToAllyRatio(10.0f), c.expected) << c.enemies << " vs " << c.allies;
  }
}

TEST_F(AwarenessTest, RatioSkipsEntriesDestroyedSinceTheScan) {
  Awareness* a = Watcher({0, 0, 0}, {{}, {}, false});
  // Keeps scans from replacing the hand-filled lists.
  a->SetEnabled(false);
  GameObject* gone = Body("Gone", {0, 0, 3}, "Red");
  a->enemyList.emplace_back(gone);
  a->enemyList.emplace_back(Body("Here", {0, 0, 4}, "Red"));
  GameObject* goneAlly = Body("Gone ally", {0, 0, -3}, "Blue");
  a->allyList.emplace_back(goneAlly);
  platform::DestroyImmediate(gone);
  platform::DestroyImmediate(goneAlly);
  // Only one live enemy and no ally remain: 1 / (0 + 1) = 1. Counting the destroyed enemy would
  // give 2, and counting the destroyed ally would give 1 / 2 = 0.
  EXPECT_FLOAT_EQ(a->CalculateEnemyToAllyRatio(10.0f), 1.0f);
}

TEST_F(AwarenessTest, FirstNoiseResetClearsTheFlagEvenAfterALaterAlert) {
  Awareness* a = Watcher({0, 0, 0}, {{}, {}, false});
  Frames(1);
  a->ReceiveNoiseAlert({1, 0, 0});
  // The second alert arrives at 3 s and replaces the location, but does not move the reset due at
  // 5 s. The flag is still set at 4.9 s and gone at 5.1 s, when that second alert is only 2.1 s
  // old.
  Seconds(3.0f);
  a->ReceiveNoiseAlert({2, 0, 0});
  Seconds(1.9f);
  EXPECT_TRUE(a->noiseDetected);
  Seconds(0.2f);  // 5 s after the first alert
  EXPECT_FALSE(a->noiseDetected);
  EXPECT_EQ(a->lastNoiseLocation, Vector3(2, 0, 0));
}

TEST_F(AwarenessTest, ReenablingWithTheNoiseFlagSetSchedulesItsReset) {
  Awareness* a = Watcher({0, 0, 0}, {{}, {}, false});
  Frames(1);
  a->ReceiveNoiseAlert({1, 0, 0});
  a->SetEnabled(false);  // drops the pending reset
  // Longer than the 5 s a reset takes: the flag stays set because disabling dropped the pending
  // call.
  Seconds(6.0f);
  EXPECT_TRUE(a->noiseDetected);
  // The wait starts over in full, so the flag holds for another 4.9 s and is clear at 5.1 s after
  // this line.
  a->SetEnabled(true);
  Seconds(4.9f);
  EXPECT_TRUE(a->noiseDetected);
  Seconds(0.2f);
  EXPECT_FALSE(a->noiseDetected);
}

TEST_F(AwarenessTest, DisablingStopsTheScansAndKeepsTheLists) {
  Awareness* a = Watcher({0, 0, 0}, {{"Red"}, {}});
  GameObject* red = Body("Red", {0, 0, 6}, "Red");
  Seconds(0.55f);
  a->SetEnabled(false);
  red->transform().SetPosition({0, 0, 200});
  // Covers many scan intervals and the memory wipe at 10 s as well. The enemy is long out of
  // range, yet both lists keep it, so neither timer ran.
  Seconds(11.0f);
  EXPECT_THAT(Objects(a->enemyList), ElementsAre(red));
  EXPECT_THAT(Objects(a->lastSightedEnemyList), ElementsAre(red));
}

// The scan's rule, collider by collider in query order: an enemy's object is listed once per
// collider of it in the sphere when it passes the angle and one of the three sight lines.
std::vector<GameObject*> ExpectedEnemies(const Awareness& a) {
  std::vector<GameObject*> out;
  const platform::Transform& eye = a.ScannerTransform();
  for (platform::Collider* c : platform::Physics::OverlapSphere(eye.position(), a.sightRange)) {
    GameObject& obj = c->gameObject();
    const auto* id = obj.GetComponent<vandrel::Identity>();
    if (&obj == &a.gameObject() || !id || !a.IsObjectEnemy(id->faction)) continue;
    // Measured to the object's position, not to the collider that was met; an angle equal to the
    // limit passes.
    if (platform::Vec3::Angle(eye.forward(), obj.transform().position() - eye.position()) > a.angleOfSight) continue;
    // The height step comes from the object's Collider component rather than from the collider
    // found by the query, so the sight test has the same result for each collider of one object.
    const float h = obj.GetComponent<platform::Collider>()->bounds().extents.y;
    bool seen = false;
    for (int step = 0; step < 3; ++step) {
      platform::RaycastHit hit;
      const Vector3 to = obj.transform().position() + Vector3(0, h * static_cast<float>(step), 0);
      // A line that meets nothing ends the test with the enemy unseen. Meeting something else
      // moves on to the next height: base, base plus h, base plus 2h.
      if (!platform::Physics::Linecast(eye.position(), to, hit)) break;
      if (hit.transform == &obj.transform()) {
        seen = true;
        break;
      }
    }
    // Deliberately without a check for repeats, since the order and the number of entries are both
    // compared.
    if (seen) out.push_back(&obj);
  }
  return out;
}

TEST_F(AwarenessTest, CrowdedScansListEveryColliderOfEachSightedEnemyInQueryOrder) {
  struct Layout {
    const char* name;
    bool walls;
    bool zones;
    float angle;
  };
  // An angle between two directions is at most 180 degrees, so a limit of 300 excludes nobody and
  // only the last layout tests the angle.
  const Layout layouts[] = {{"open field", false, false, 300.0f},
                            {"behind walls", true, false, 300.0f},
                            {"walls and trigger zones", true, true, 300.0f},
                            {"narrow view", true, false, 60.0f}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    // One test covers several layouts, so the scene is emptied by hand before each; otherwise
    // colliders of the previous layout would be found too.
    platform::Engine::Get().Reset();
    // A fixed seed makes the random positions the same on each run, which the minimum counts at
    // the end depend on.
    platform::Random::InitState(5);
    testsupport::MakeFloor(80.0f);
    // Seven walls centred on x from -21 to 21, each 3.5 wide with gaps of 3.5 between them. They
    // stand at z = 0 while the watchers start at z -3 or less, so the enemies beyond are partly
    // hidden.
    if (l.walls)
      for (int k = -3; k <= 3; ++k) Box("Cover", {static_cast<float>(k) * 7.0f, 1.25f, 0}, {3.5f, 2.5f, 1});
    if (l.zones)
      for (int k = 0; k < 4; ++k)
        testsupport::MakeBox({platform::Random::Range(-15.0f, 15.0f), 1, platform::Random::Range(-15.0f, 15.0f)},
                             {5, 2, 5}, "Zone", true);
    std::vector<Awareness*> watchers;
    for (int i = 0; i < 6; ++i)
      watchers.push_back(Watcher({platform::Random::Range(-20.0f, 20.0f), 0, platform::Random::Range(-20.0f, -3.0f)},
                                 {{"Red"},
                                  {"Blue"},
                                  true,
                                  [&](Awareness& w) {
                                    w.sightRange = 30.0f;
                                    w.angleOfSight = l.angle;
                                  }},
                                 "Watcher" + std::to_string(i)));
    for (int i = 0; i < 60; ++i) {
      GameObject* red =
          Body("Red" + std::to_string(i),
               {platform::Random::Range(-25.0f, 25.0f), 0, platform::Random::Range(-20.0f, 25.0f)}, "Red");
      auto* sense = red->AddComponent<platform::CapsuleCollider>();  // a trigger capsule as brains carry
      sense->isTrigger = true;
      sense->center = {0, 1, 0};
      sense->radius = 0.7f;
      // Gives every fourth enemy a further collider, 15 of the 60, so that repeated entries are
      // sure to be possible.
      if (i % 4 == 0) red->AddComponent<platform::SphereCollider>()->center = {0, 1.7f, 0};
    }
    Seconds(0.55f);
    size_t listed = 0, repeats = 0;
    for (Awareness* a : watchers) {
      // The reference and the scan both query physics, so pending transform changes are applied
      // first and both work on the same state.
      platform::Physics::SyncTransforms();
      const std::vector<GameObject*> expected = ExpectedEnemies(*a);
      // Called directly to rebuild the lists right after the reference was computed, with no
      // simulated time in between that could move anything.
      a->UpdatePlayerArrays();
      EXPECT_EQ(Objects(a->enemyList), expected) << a->gameObject().name;
      listed += expected.size();
      // Counts the entries whose object already occurs earlier in the list.
      for (size_t i = 1; i < expected.size(); ++i)
        repeats += std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(i), expected[i]) ? 1 : 0;
    }
    // Guards against an empty success: two empty lists would also be equal, so the layout must
    // really produce sightings and repeats.
    EXPECT_GT(listed, 30u);
    EXPECT_GT(repeats, 10u);  // objects met through several colliders are listed again
  }
}

TEST_F(AwarenessTest, GuideCirclesTheBodyNotTheEye) {
  Awareness* a = Watcher({3, 0, 4}, {{}, {}, true, [](Awareness& w) { w.sightRange = 12.0f; }});
  platform::Gizmos::SetRecording(true);
  a->OnDrawGizmosSelected();
  // Copied, and recording switched off, before the first ASSERT: a failed ASSERT leaves the test
  // at once and would otherwise keep the global recorder on.
  const auto shapes = platform::Gizmos::Recorded();
  platform::Gizmos::SetRecording(false);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, "wiresphere");
  // The y of 0 is the agent's own position; a circle around the eye would be drawn higher.
  EXPECT_EQ(shapes[0].a, Vector3(3, 0, 4));
  EXPECT_FLOAT_EQ(shapes[0].radius, 12.0f);
  EXPECT_EQ(shapes[0].color, platform::Color::blue());
}

}  // namespace
