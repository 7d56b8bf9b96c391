// Cost of the movement controller's physics step: 1,000 agents on a navigation mesh, each asking
// for a new path every 2 s (staggered, so a tenth of the crowd re-plans in every 0.2 s) and moving
// in every physics step. Reported per agent and physics step.

#include <benchmark/benchmark.h>

#include <vector>

#include "agents/core/agent_builder.h"
#include "agents/motion/movement_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::MovementController;

constexpr int kAgents = 1000;
constexpr float kStep = 0.02f;
constexpr int kStepsPerReplan = 100;  // 2 s of physics steps
constexpr float kHalfExtent = 60.0f;  // the floor spans -60..60 on x and z

// A floor with a row of walls across it, so that paths have corners to follow.
void BuildArena() {
  testsupport::MakeFloor(2 * kHalfExtent);
  for (int i = -2; i <= 2; ++i)
    testsupport::MakeWall({static_cast<float>(i) * 24.0f - 7, 0, 0}, {static_cast<float>(i) * 24.0f + 7, 0, 0}, 2.0f,
                          1.0f);
}

Vector3 RandomPoint() {
  const float limit = kHalfExtent - 4.0f;
  return {platform::Random::Range(-limit, limit), 0, platform::Random::Range(-limit, limit)};
}

std::vector<MovementController*> SpawnAgents() {
  std::vector<MovementController*> agents;
  agents.reserve(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    vandrel::AgentBuilder agent("Agent");
    agent.At(RandomPoint())
        .With<MovementController>([](MovementController& mc) {
          mc.pathfindingMethod = MovementController::PathfindingMethod::Standard;
          mc.acceleration = 0.1f;
        })
        .Build();
    agents.push_back(agent.Get<MovementController>());
  }
  return agents;
}

void BM_MovementStepPerAgent(benchmark::State& state) {
  platform::Engine& engine = platform::Engine::Get();
  engine.Reset();
  platform::Debug::SetPrinting(false);
  platform::Random::InitState(7);
  BuildArena();
  if (!platform::NavMesh::Bake()) {
    state.SkipWithError("navigation mesh did not bake");
    return;
  }
  std::vector<MovementController*> agents = SpawnAgents();
  engine.RunFrames(10, kStep);  // past the delayed start
  for (MovementController* mc : agents) mc->MoveTo(RandomPoint());

  // Goals drawn up front, so the timed loop measures the controller, not the random source.
  std::vector<Vector3> goals(4096);
  for (Vector3& g : goals) g = RandomPoint();
  size_t nextGoal = 0;
  int step = 0;
  for (auto _ : state) {
    // Agents i, i + 100, i + 200, ... re-plan in step i of each 2 s cycle.
    for (int i = step % kStepsPerReplan; i < kAgents; i += kStepsPerReplan) {
      agents[static_cast<size_t>(i)]->MoveTo(goals[nextGoal]);
      nextGoal = (nextGoal + 1) % goals.size();
    }
    engine.Step(kStep);
    ++step;
  }
  int moving = 0;
  for (const MovementController* mc : agents) moving += mc->isMoving ? 1 : 0;
  state.counters["agents"] = kAgents;
  state.counters["moving_at_end"] = moving;  // a check that the crowd really drives its paths
  // Seconds per agent and physics step (the frame runs exactly one physics step).
  state.counters["per_agent_step"] = benchmark::Counter(
      static_cast<double>(kAgents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine.Reset();
}

BENCHMARK(BM_MovementStepPerAgent)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
