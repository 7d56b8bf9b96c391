#include "agents/motion/wander_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "agents/core/agent_builder.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::MovementController;
using vandrel::WanderController;
namespace Vec3 = platform::Vec3;

constexpr Vector3 kStart{10, 0, 10};
constexpr const char* kNoCustomLine =
    "Wanderer: Wander component needs to be properly set up! Did you forget to insert a Custom Object?  Wander "
    "behavior will have errors if not filled out.";

class WanderControllerTest : public testsupport::EngineTest {
 protected:
  // A wandering agent at kStart, with a mover unless `stopDistance` is negative; after its first run.
  template <class Configure>
  WanderController* MakeWanderer(float stopDistance, Configure&& configure) {
    vandrel::AgentBuilder b("Wanderer");
    b.At(kStart);
    if (stopDistance >= 0) b.With<MovementController>([&](MovementController& m) { m.stopDistance = stopDistance; });
    b.With<WanderController>(configure).Build();
    Frames(1);
    return b.Get<WanderController>();
  }
};

TEST_F(WanderControllerTest, PointsLieWithinRangeAndOutsideTheDeadZone) {
  struct Row {
    const char* label;
    float stopDistance;  // negative: no mover
    float maxRange;
    float minOffset;  // expected
    float farthest;   // largest offset on an axis
  };
  const std::vector<Row> rows = {
      {"twice the mover's stop distance", 2.0f, 5.0f, 4.0f, 5.0f},
      {"a wider range", 1.0f, 8.0f, 2.0f, 8.0f},
      {"no mover keeps 5", -1.0f, 5.0f, 5.0f, 5.0f},
      {"dead zone wider than the range", 2.0f, 3.0f, 4.0f, 4.0f},
  };
  for (const Row& r : rows) {
    platform::Random::InitState(11);
    WanderController* w = MakeWanderer(r.stopDistance, [&r](WanderController& c) { c.maxRange = r.maxRange; });
    EXPECT_EQ(w->MinOffset(), r.minOffset) << r.label;
    std::vector<Vector3> points;
    for (int i = 0; i < 80; ++i) {
      w->ChangePaths();
      const Vector3 offset = w->GetWanderDestination() - kStart;
      points.push_back(offset);
      // Off the navigation mesh the point stays at the agent's height, where it can be reached.
      EXPECT_EQ(offset.y, 0.0f) << r.label;
      for (float v : {offset.x, offset.z}) {
        EXPECT_GE(std::abs(v), r.minOffset) << r.label << " " << v;
        EXPECT_LE(std::abs(v), r.farthest) << r.label << " " << v;
      }
    }
    // Both sides of the agent are used, and a seeded source gives the same points again.
    int negative = 0;
    for (const Vector3& p : points) negative += p.x < 0 ? 1 : 0;
    EXPECT_GT(negative, 10) << r.label;
    EXPECT_LT(negative, 70) << r.label;
    platform::Random::InitState(11);
    w->ChangePaths();
    const Vector3 again = w->GetWanderDestination() - kStart;
    platform::Random::InitState(11);
    w->ChangePaths();
    EXPECT_EQ(w->GetWanderDestination() - kStart, again) << r.label;
    w->gameObject().SetActive(false);
  }
}

TEST_F(WanderControllerTest, TheDestinationChangesOneSecondInThenEvery8To16Seconds) {
  WanderController* w = MakeWanderer(2.0f, [](WanderController&) {});
  EXPECT_EQ(w->GetWanderDestination(), Vec3::zero);
  Seconds(0.9f);
  EXPECT_EQ(w->GetWanderDestination(), Vec3::zero);
  Seconds(0.2f);
  Vector3 last = w->GetWanderDestination();
  EXPECT_NE(last, Vec3::zero);

  std::vector<float> changes{platform::Time::time};
  for (int i = 0; i < 3000; ++i) {
    Frames(1);
    if (w->GetWanderDestination() == last) continue;
    last = w->GetWanderDestination();
    changes.push_back(platform::Time::time);
  }
  ASSERT_GE(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i] - changes[i - 1], 8.0f - 0.03f);
    EXPECT_LE(changes[i] - changes[i - 1], 16.0f + 0.03f);
  }

  // Paused, the point holds; resumed, a new one comes at once and the cycle runs again.
  w->Pause();
  Seconds(20.0f);
  EXPECT_EQ(w->GetWanderDestination(), last);
  w->Resume();
  EXPECT_NE(w->GetWanderDestination(), last);
  last = w->GetWanderDestination();
  Seconds(16.1f);
  EXPECT_NE(w->GetWanderDestination(), last);
}

TEST_F(WanderControllerTest, ACustomCentreThatGoesMissingKeepsThePointAndSaysSoOnce) {
  GameObject* post = Make("Post", {-20, 0, 30});
  WanderController* w = MakeWanderer(2.0f, [post](WanderController& c) {
    c.wanderType = WanderController::WanderType::WanderFromCustomObject;
    c.customObject = post;
  });
  w->ChangePaths();
  const Vector3 point = w->GetWanderDestination();
  const Vector3 offset = point - post->transform().position();
  EXPECT_GE(std::abs(offset.x), 4.0f);
  EXPECT_LE(std::abs(offset.x), 5.0f);
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_GE(std::abs(offset.z), 4.0f);
  EXPECT_LE(std::abs(offset.z), 5.0f);

  platform::DestroyImmediate(post);
  for (int i = 0; i < 4; ++i) w->ChangePaths();
  EXPECT_EQ(w->GetWanderDestination(), point);
  EXPECT_EQ(LogCount(kNoCustomLine), 1) << AllLogs();
}

TEST_F(WanderControllerTest, OnTheNavigationMeshPointsAreSnappedAndAFailedSnapKeepsThePoint) {
  testsupport::MakeFloor(40.0f);
  ASSERT_TRUE(testsupport::BakeNavMesh());
  platform::Random::InitState(3);
  WanderController* w = MakeWanderer(2.0f, [](WanderController&) {});
  auto* mover = w->GetComponent<MovementController>();
  mover->pathfindingMethod = MovementController::PathfindingMethod::Standard;
  mover->useNavMesh = true;
  w->transform().SetPosition(kStart + Vector3(0, 1.5f, 0));  // unsnapped points would float at this height
  for (int i = 0; i < 20; ++i) {
    w->ChangePaths();
    const Vector3 p = w->GetWanderDestination();
    EXPECT_NEAR(p.y, 0.0f, 0.3f) << "on the floor, not above or below it";
    EXPECT_LE(std::abs(p.x - kStart.x), 5.0f + 0.5f);
    EXPECT_LE(std::abs(p.z - kStart.z), 5.0f + 0.5f);
  }

  // Far above the floor there is no mesh point within range: the last good point stands.
  const Vector3 kept = w->GetWanderDestination();
  w->transform().SetPosition({10, 30, 10});
  for (int i = 0; i < 5; ++i) w->ChangePaths();
  EXPECT_EQ(w->GetWanderDestination(), kept);
}

}  // namespace
