/*
 * Checks that the flee point is the agent's position plus the offset from threat to agent times
 * the multiplier, for agents standing at (10, 0, 10).
 */
#include "agents/motion/flee_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "agents/core/agent_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vector3;
using vandrel::FleeController;

class FleeControllerTest : public testsupport::EngineTest {};

TEST_F(FleeControllerTest, TheFleePointLiesBeyondTheAgentAwayFromTheThreat) {
  struct Row {
    const char* label;
    float multiplier;
    Vector3 threat;
    Vector3 expected;
  };
  // The third threat is 1 lower and 6 behind, so the offset (0, 1, 6) moves the point to (10, 1,
  // 16), height included. A zero offset or multiplier leaves the agent's own position.
  const std::vector<Row> rows = {
      {"threat 2 to the left", 1.0f, {8, 0, 10}, {12, 0, 10}},
      {"twice as far", 2.0f, {8, 0, 10}, {14, 0, 10}},
      {"threat behind and below", 1.0f, {10, -1, 4}, {10, 1, 16}},
      {"threat at the agent itself", 3.0f, {10, 0, 10}, {10, 0, 10}},
      {"no multiplier stays put", 0.0f, {0, 0, 0}, {10, 0, 10}},
  };
  for (const Row& r : rows) {
    vandrel::AgentBuilder b(r.label);
    b.At({10, 0, 10}).With<FleeController>([&r](FleeController& f) { f.fleeDistanceMultiplier = r.multiplier; });
    b.Build();
    Frames(1);
    EXPECT_EQ(b.Get<FleeController>()->GetFleePosition(r.threat), r.expected) << r.label;
    b.object().SetActive(false);
  }
}

}  // namespace
