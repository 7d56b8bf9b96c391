// Cost of one brain run: evaluating a list of condition groups of typical make-up and dispatching
// the decisions, for 4 to 64 groups.

#include <benchmark/benchmark.h>

#include <string>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using platform::GameObject;

// An agent with a target and `groups` groups: targeting, health, flag and noise tests, and moves.
vandrel::Brain* BuildAgent(int groups) {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition({8, 0, 0});
  enemy->AddComponent<vandrel::Identity>()->charClass = "Sniper";
  enemy->AddComponent<vandrel::Health>();
  vandrel::AgentBuilder agent("Agent");
  agent.With<vandrel::MovementController>()
      .With<vandrel::TargetController>([](vandrel::TargetController& t) { t.useCustomTargetCode = true; })
      .With<vandrel::Awareness>()
      .With<vandrel::Health>()
      .With<vandrel::Brain>()
      .Build();
  // Both pointers are fetched after Build and stay in use below: targeting for the values set by
  // hand after the start-up, brain as the result handed to the timed loop.
  auto* targeting = agent.Get<vandrel::TargetController>();
  auto* brain = agent.Get<vandrel::Brain>();
  // These values agree with the flag tests set in the loop: Alert is on where a group wants it
  // active, Hurt and Calm are off where it wants them inactive. Change one side only and the flag
  // tests no longer hold.
  brain->flags = {{"Alert", true}, {"Hurt", false}, {"Calm", false}};
  for (int i = 0; i < groups; ++i) {
    vandrel::AIActions& g = brain->AddBlankAction();
    g.Name = "Group " + std::to_string(i);
    g.targetingConditions.TargetInSight = true;
    // Only even groups switch the class test on. Odd groups carry the same TargetClass with the
    // test off, so the list mixes both kinds.
    g.targetingConditions.MatchTargetClass = (i % 2) == 0;
    g.targetingConditions.TargetClass = "Sniper";
    g.targetingConditions.TargetDistLessThan = true;
    // The limits cycle through 0 to 19 while the target distance is set to 8. Groups 0 to 7
    // therefore get a limit below the distance and group 12 one above it; group 25 gets 5 again.
    g.targetingConditions.MaxEnemyDistance = static_cast<float>(i % 20);
    g.targetingConditions.CheckTargetHealth = true;
    g.targetingConditions.MaxTargetHealth = 100;
    g.agentConditions.CheckMyHealth = true;
    g.agentConditions.MaxMyHealth = 100;
    g.flagConditions.checkFlags = true;
    g.flagConditions.checkTheseFlags = {"Alert"};
    g.flagConditions.checkFlagsInactive = true;
    g.flagConditions.checkTheseFlagsInactive = {"Hurt", "Calm"};
    g.signalConditions.checkNoise = vandrel::CheckNoise::NoiseNotDetected;
    g.engagementActions.doChaseTarget = true;
    g.engagementActions.doTurnTowardsEnemy = true;
    g.moveToActions.doMoveToSpecificPosition = true;
    // Each group names a different point, from x = 0 for the first to x = 63 for the last of 64.
    g.moveToActions.specificPosition = {static_cast<float>(i), 0, 2};
  }
  platform::Engine::Get().RunFor(1.7f, 0.02f);  // through the start-up, before the first timed run
  // Set after the start-up frames, so that no frame runs between these values and the timed loop.
  // The distance is a plain number that nothing here derives: it must be changed together with the
  // enemy's position.
  targeting->currentTarget = enemy;
  targeting->currentTargetPoint = {8, 1, 0};
  targeting->distanceToTarget = 8.0f;
  return brain;
}

void BM_BrainRun(benchmark::State& state) {
  vandrel::Brain* brain = BuildAgent(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Called directly, without stepping the engine, so frame work of the other components stays
    // out of the measured time.
    brain->RunBrain();
    benchmark::DoNotOptimize(brain->doChaseTarget);
  }
  int matched = 0;
  // Counts the groups left active after the last run, as a check on what the timing covered.
  for (const auto& g : brain->aiActions) matched += g->active ? 1 : 0;
  state.counters["matched"] = matched;
  platform::Engine::Get().Reset();
}
// With 4 groups the distance limits are only 0 to 3, all below 8; 10 groups are the smallest size
// here with a limit above it. 64 groups pass through the cycle three times and then add 0 to 3.
BENCHMARK(BM_BrainRun)->Arg(4)->Arg(10)->Arg(16)->Arg(64);

}  // namespace
