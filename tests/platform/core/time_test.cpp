/*
 * Checks that an unusable time scale is dealt with when the next frame runs, and that the frame
 * then advances by the scale that was accepted. Each case sets a scale, runs one frame and
 * compares the stored scale, the time gained, the fixed steps and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

class Stepper : public platform::Behaviour {
 public:
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};

class TimeTest : public testsupport::EngineTest {};

// A time scale that cannot be used is refused (the last good one stays) or bounded, with a warning;
// the cap on fixed steps per frame then holds.
TEST_F(TimeTest, BadTimeScalesAreRefusedOrBoundedAndTheFixedStepCapHolds) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float scale;
    float used;
    const char* warning;
  };
  const Case cases[] = {
      {std::nanf(""), 2.0f, "Time.timeScale nan refused: it must be a finite number of 0 or more; kept 2"},
      {-1.0f, 2.0f, "Time.timeScale -1 refused: it must be a finite number of 0 or more; kept 2"},
      {kInf, 2.0f, "Time.timeScale inf refused: it must be a finite number of 0 or more; kept 2"},
      {1e30f, 100.0f, "Time.timeScale 1e+30 is bounded to 100"},
      {100.0f, 100.0f, nullptr},
  };
  auto* s = Make("s")->AddComponent<Stepper>();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scale);
    // Settles a good scale of 2 first, as that is the value a refused one falls back to. The log
    // is cleared after this frame so that only the case's own warning counts.
    platform::Time::timeScale = 2.0f;
    Frames(1);
    platform::Debug::ClearLines();
    platform::Time::timeScale = k.scale;
    const float before = platform::Time::time;
    s->fixedSteps = 0;
    // At the bound of 100 this frame gains 10 seconds of game time, yet at most 8 fixed steps may
    // run.
    Frames(1, 0.1f);
    EXPECT_EQ(platform::Time::timeScale, k.used);
    EXPECT_NEAR(platform::Time::time - before, 0.1f * k.used, 1e-3f);
    EXPECT_LE(s->fixedSteps, 8);
    if (k.warning) {
      EXPECT_EQ(LogCount(k.warning), 1) << AllLogs();
    } else {
      EXPECT_EQ(platform::Debug::Lines().size(), 0u) << AllLogs();
    }
  }
}

}  // namespace
