/*
 * Checks where wander destinations fall, when new ones arrive and what makes the component keep
 * the old one. MakeWanderer builds an agent and runs its first frame; a test then either calls
 * ChangePaths directly, to get many points without waiting, or lets simulated time trigger it. The
 * baked navigation mesh is global, so TearDown clears it between tests.
 */
#include "agents/motion/wander_controller.h"

#include <cmath>
#include <string>

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/gizmos.h"
#include "platform/nav/nav_mesh.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::MovementController;
using vandrel::WanderController;

class WanderTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // Cleared before the base class tears the scene down, so a mesh baked by one test cannot shape
    // the points of the next.
    platform::NavMesh::Clear();
    EngineTest::TearDown();
  }
  // A wanderer at `at`, with a module cache and, unless told otherwise, a movement controller.
  WanderController* MakeWanderer(Vector3 at, bool withMovement = true, bool meshPaths = false) {
    GameObject* go = Make("Wanderer", at);
    go->AddComponent<vandrel::PerformanceCache>();
    if (withMovement) {
      // Written only when a controller is added; after a call without one the field still holds
      // its earlier value.
      movement = go->AddComponent<MovementController>();
      if (meshPaths) {
        movement->pathfindingMethod = MovementController::PathfindingMethod::Standard;
        movement->useNavMesh = true;
      }
    }
    auto* wander = go->AddComponent<WanderController>();
    // Gives the component its first run. The first point comes about a second later, so a test can
    // still set the range after this returns.
    Frames(1);
    return wander;
  }
  // Asks for `count` points and checks each offset from `centre` against the dead zone rule.
  void ExpectPoints(WanderController& w, Vector3 centre, float low, float high, int count = 200) {
    for (int i = 0; i < count; ++i) {
      w.ChangePaths();
      const Vector3 offset = w.GetWanderDestination() - centre;
      // The rule holds for x and z separately, not for the distance. With bounds 4 and 5 an offset
      // of (4.5, -4.2) passes, while (4.5, 1) fails although it is more than 4 units away.
      for (float axis : {offset.x, offset.z}) {
        EXPECT_GE(std::fabs(axis), low);
        EXPECT_LE(std::fabs(axis), high);
      }
      EXPECT_EQ(offset.y, 0.0f);
    }
  }

  MovementController* movement = nullptr;
};

TEST_F(WanderTest, PointsLieWithinRangeOutsideTheDeadZoneAtTheAgentsHeight) {
  struct Case {
    const char* label;
    bool withMovement;
    float maxRange;
    float low, high;
  };
  // In the third case the range of 3 lies inside the dead zone of 4, so the bounds collapse and
  // each axis must be exactly 4 to one side or the other.
  const Case cases[] = {
      {"dead zone of twice the stop distance", true, 5.0f, 4.0f, 5.0f},
      {"no movement: the default dead zone", false, 8.0f, 5.0f, 8.0f},
      {"a dead zone wider than the range", true, 3.0f, 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WanderController* w = MakeWanderer({3, 1, -2}, c.withMovement);
    w->maxRange = c.maxRange;
    ExpectPoints(*w, {3, 1, -2}, c.low, c.high);
    // Removes the agent so that the next case starts without it.
    platform::Object::DestroyImmediate(&w->gameObject());
  }
}

TEST_F(WanderTest, TheFirstPointComesAfterASecondAndTheNextAfterEightToSixteen) {
  WanderController* w = MakeWanderer({0, 0, 0});
  w->maxRange = 5.0f;
  // Checks are placed on either side of each due time: nothing at 0.9 s, a point by 1.1 s, the
  // same point at 8.9 s (the next is due at 9 s at the earliest), and another by 17.1 s (17 s at
  // the latest).
  Seconds(0.9f);
  EXPECT_EQ(w->GetWanderDestination(), Vector3(0.0f));
  Seconds(0.2f);
  const Vector3 first = w->GetWanderDestination();
  // Zero works as "no point yet" because the dead zone keeps real points away from the agent's own
  // position, here the origin.
  EXPECT_NE(first, Vector3(0.0f));
  Seconds(7.8f);
  EXPECT_EQ(w->GetWanderDestination(), first);
  Seconds(8.2f);
  EXPECT_NE(w->GetWanderDestination(), first);

  // Paused, the destination stays; resumed, a fresh one comes at once.
  w->Pause();
  const Vector3 held = w->GetWanderDestination();
  // Longer than the longest wait of 16 s, so a timer left running would have changed the point.
  Seconds(20.0f);
  EXPECT_EQ(w->GetWanderDestination(), held);
  w->Resume();
  EXPECT_NE(w->GetWanderDestination(), held);
  // Resuming must also leave the next change scheduled, not just pick one point.
  EXPECT_TRUE(w->IsInvoking("ChangePaths"));
}

TEST_F(WanderTest, ACustomObjectIsTheCentreAndAMissingOneKeepsTheDestinationWithOneLine) {
  WanderController* w = MakeWanderer({0, 0, 0});
  w->wanderType = WanderController::WanderType::WanderFromCustomObject;
  // Far enough away that the two centres cannot be confused: points around the agent stay within 5
  // of zero on each axis, those around the post lie between 15 and 25. The range itself is left at
  // the component's default.
  GameObject* post = Make("Post", {20, 0, 20});
  w->customObject = post;
  ExpectPoints(*w, {20, 0, 20}, 4.0f, 5.0f, 50);

  const Vector3 last = w->GetWanderDestination();
  platform::Object::DestroyImmediate(post);
  // The component still refers to the destroyed post. Each call must keep the last point, and the
  // three together may log only one line.
  for (int i = 0; i < 3; ++i) w->ChangePaths();
  EXPECT_EQ(w->GetWanderDestination(), last);
  const std::string line =
      "<color=green><b>{VANDREL} </b></color><color=blue><b>{Wander Controller} </b></color>Wanderer: Wander "
      "component needs to be properly set up! Did you forget to insert a Custom Object?  Wander behavior will have "
      "errors if not filled out.";
  int count = 0;
  // Compares whole lines, so the agent's name and the colour tags are part of what is checked.
  for (const platform::LogLine& l : platform::Debug::Lines()) count += l.text == line;
  EXPECT_EQ(count, 1) << AllLogs();
}

TEST_F(WanderTest, WithMeshPathsPointsSnapToTheMeshAndAFailedSnapKeepsTheLastPoint) {
  testsupport::MakeFloor(20.0f);
  ASSERT_TRUE(testsupport::BakeNavMesh());
  WanderController* w = MakeWanderer({0, 0, 0}, true, true);
  ASSERT_TRUE(movement->useNavMesh);
  w->maxRange = 5.0f;
  for (int i = 0; i < 50; ++i) {
    w->ChangePaths();
    const Vector3 p = w->GetWanderDestination();
    platform::NavMeshHit hit;
    // The small radius of 0.1 asks whether the point itself lies on the mesh, not merely near it.
    ASSERT_TRUE(platform::NavMesh::SamplePosition(p, hit, 0.1f, platform::NavMesh::WalkableArea)) << p.x << " " << p.z;
    EXPECT_LT(std::fabs(p.y), 0.5f);
  }
  // Far off the mesh nothing lies within range: the destination stays where it was.
  const Vector3 last = w->GetWanderDestination();
  w->gameObject().transform().SetPosition({200, 0, 200});
  for (int i = 0; i < 5; ++i) w->ChangePaths();
  EXPECT_EQ(w->GetWanderDestination(), last);
}

TEST_F(WanderTest, TheGuideIsAWireSphereOfTheRange) {
  WanderController* w = MakeWanderer({1, 2, 3}, false);
  w->maxRange = 7.0f;
  // Recording is a global switch: turned on and emptied just before the draw, and turned off again
  // below.
  platform::Gizmos::SetRecording(true);
  platform::Gizmos::Clear();
  w->OnDrawGizmos();
  ASSERT_EQ(platform::Gizmos::Recorded().size(), 1u);
  EXPECT_EQ(platform::Gizmos::Recorded()[0].kind, "wiresphere");
  EXPECT_EQ(platform::Gizmos::Recorded()[0].radius, 7.0f);
  EXPECT_EQ(platform::Gizmos::Recorded()[0].color, platform::Color::green());
  platform::Gizmos::SetRecording(false);
  // With no movement controller this is the default dead zone, the same 5 used in the range cases
  // above.
  EXPECT_EQ(w->MinOffset(), 5.0f);
}

}  // namespace
