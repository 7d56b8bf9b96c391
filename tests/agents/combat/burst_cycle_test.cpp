#include "agents/combat/burst_cycle.h"

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::BurstCycle;

// An attack with its own names and timings: watches every 0.5 s (first after 1 s), fires bursts of
// two shots 0.2 s apart (the first 0.3 s into a burst) with 1 s between bursts, and stops after
// `stopAfterShots` shots.
class Thrower : public platform::Behaviour {
 public:
  BurstCycle cycle{{"Look", "WindUp", "Release"}, {1.0f, 0.5f, 0.3f, 0.2f}};
  std::vector<std::string> steps;  // in the order they ran
  std::vector<float> times;        // when each ran
  int stopAfterShots = 5;
  int shots = 0;

  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Look", &Thrower::Look);
    table.Bind("WindUp", &Thrower::WindUp);
    table.Bind("Release", &Thrower::Release);
  }
  void OnEnable() override { cycle.Watch(*this); }
  void Look() {
    Record("look");
    cycle.Begin(*this, 1.0f);
  }
  void WindUp() {
    Record("burst");
    cycle.StartBurst(*this);
  }
  void Release() {
    if (cycle.EndBurstIfDone(*this, 2, 1.0f)) return;
    Record("shot");
    cycle.CountShot();
    if (++shots == stopAfterShots) cycle.Stop(*this);
  }

 private:
  void Record(const char* step) {
    steps.emplace_back(step);
    times.push_back(platform::Time::time);
  }
};

class BurstCycleTest : public testsupport::EngineTest {};

TEST_F(BurstCycleTest, AnAttacksOwnNamesAndTimingsDriveWatchBurstShotAndStop) {
  auto* thrower = Make("thrower")->AddComponent<Thrower>();
  Seconds(8.0f);
  // The first watch starts the cycle and later ones find it under way; two shots a burst, a pause
  // of 1 s counted from the check after the second shot; the fifth shot stops the cycle, and the
  // watch comes back 1 s later and starts a new one.
  const std::vector<std::string> expected = {"look", "look",  "look", "burst", "shot", "look", "shot", "look",
                                             "look", "burst", "look", "shot",  "shot", "look", "look", "burst",
                                             "look", "shot",  "look", "look",  "look", "burst"};
  ASSERT_EQ(thrower->steps, expected);
  const auto gap = [&](size_t from, size_t to) { return thrower->times[to] - thrower->times[from]; };
  constexpr float kFrames = 0.05f;                // calls land on frame boundaries (0.02 s)
  EXPECT_NEAR(thrower->times[0], 1.0f, kFrames);  // watch delay
  EXPECT_NEAR(gap(0, 1), 0.5f, kFrames);          // watch interval
  EXPECT_NEAR(gap(0, 3), 1.0f, kFrames);          // the pause before the first burst
  EXPECT_NEAR(gap(3, 4), 0.3f, kFrames);          // burst start to first shot
  EXPECT_NEAR(gap(4, 6), 0.2f, kFrames);          // between shots
  EXPECT_NEAR(gap(6, 9), 0.2f + 1.0f, kFrames);   // one more shot call ends the burst, then the pause
  EXPECT_NEAR(gap(17, 18), 1.0f, kFrames);        // stopped: the watch comes back after its delay
  EXPECT_TRUE(thrower->cycle.isFiring);
  EXPECT_EQ(thrower->cycle.shotsFired, 0);
}

}  // namespace
