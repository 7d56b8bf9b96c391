/*
 * Feeds modules numbers and enum values they cannot work with and checks that each is swapped for
 * the module's default with one warning naming the field and the value. The first test runs a
 * table of cases, each on a fresh agent built inactive so the bad value is in place before
 * anything wakes. The second sets the value on a module that is already awake, so only a check at
 * the agent's first run can catch it.
 */
#include "agents/core/authored_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/core/agent_builder.h"
#include "agents/motion/jump_controller.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::AgentBuilder;

// NaN compares unequal to everything, itself included, so a usesDefault check can pass only once
// the value has really been replaced.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class AuthoredSettingsTest : public testsupport::EngineTest {};

// Each case authors one bad value on an agent that is woken only once everything is set, as a level
// would, then reads back what the module uses and the warning it gave.
TEST_F(AuthoredSettingsTest, UnusableNumbersAndKindsAreReportedOnceAndReplacedByTheDefault) {
  // author puts the bad value on the builder, and usesDefault reads the same field back from the
  // built object.
  struct Case {
    const char* line;  // the warning's telling part
    std::function<void(AgentBuilder&)> author;
    std::function<bool(platform::GameObject&)> usesDefault;
  };
  const Case cases[] = {
      {"has topSpeed = nan",
       [](AgentBuilder& b) { b.With<vandrel::MovementController>([](auto& m) { m.topSpeed = kNaN; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::MovementController>()->topSpeed == 2.0f; }},
      {"has rotateSpeed = inf",
       [](AgentBuilder& b) { b.With<vandrel::MovementController>([](auto& m) { m.rotateSpeed = kInf; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::MovementController>()->rotateSpeed == 2.0f; }},
      {"has pathfindingMethod = 7",
       [](AgentBuilder& b) {
         // The cast forces a number into the enum, and the warning is expected to print that
         // number, not a name.
         b.With<vandrel::MovementController>(
             [](auto& m) { m.pathfindingMethod = static_cast<vandrel::MovementController::PathfindingMethod>(7); });
       },
       [](platform::GameObject& go) {
         return go.GetComponent<vandrel::MovementController>()->pathfindingMethod ==
                vandrel::MovementController::PathfindingMethod::Simple;
       }},
      {"has updateTime = -inf",
       [](AgentBuilder& b) { b.With<vandrel::Awareness>([](auto& a) { a.updateTime = -kInf; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::Awareness>()->updateTime == 0.5f; }},
      {"has updateInterval = inf",
       [](AgentBuilder& b) { b.With<vandrel::Brain>([](auto& brain) { brain.updateInterval = kInf; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::Brain>()->updateInterval == 2.0f; }},
      {"has health = nan", [](AgentBuilder& b) { b.With<vandrel::Health>([](auto& h) { h.health = kNaN; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::Health>()->health == 100.0f; }},
      {"has targetStrategy = 42",
       [](AgentBuilder& b) {
         b.With<vandrel::TargetController>(
             [](auto& t) { t.targetStrategy = static_cast<vandrel::TargetStrategy>(42); });
       },
       [](platform::GameObject& go) {
         return go.GetComponent<vandrel::TargetController>()->targetStrategy == vandrel::TargetStrategy::TargetNearest;
       }},
      {"has upForce = -inf",
       [](AgentBuilder& b) { b.With<vandrel::JumpController>([](auto& j) { j.upForce = -kInf; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::JumpController>()->upForce == 500.0f; }},
      {"has bulletForce = nan",
       [](AgentBuilder& b) { b.With<vandrel::Projectile>([](auto& p) { p.bulletForce = kNaN; }); },
       [](platform::GameObject& go) { return go.GetComponent<vandrel::Projectile>()->bulletForce == 25.0f; }},
  };
  for (const Case& c : cases) {
    // The cases all build an agent with the same name, so each starts from a reset engine.
    // Printing is switched off after the reset, so the reset cannot undo it.
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    AgentBuilder b("Soldier");
    // Has to come before author runs: on an active object a module wakes as soon as it is added,
    // and the value would then arrive too late for this test.
    b.AuthoredInactive();
    c.author(b);
    platform::GameObject* go = b.Build();
    Frames(3);
    EXPECT_TRUE(c.usesDefault(*go)) << c.line;
    // The first case looks for "Your agent (Soldier) has topSpeed = nan, which cannot be used".
    EXPECT_EQ(LogCount("Your agent (Soldier) " + std::string(c.line) + ", which cannot be used"), 1) << c.line << "\n"
                                                                                                     << AllLogs();
    // Two more seconds give a module that checks repeatedly the chance to warn again, and the
    // count must still be one.
    Seconds(2.0f);
    EXPECT_EQ(LogCount(c.line), 1) << "reported once: " << c.line;
    // A NaN or infinity that had reached the movement maths would show up in the position.
    EXPECT_TRUE(std::isfinite(go->transform().position().x)) << c.line;
  }
}

TEST_F(AuthoredSettingsTest, AValueAuthoredAfterTheModuleWokeIsCaughtAtTheAgentsFirstRun) {
  AgentBuilder b("Runner");
  // The agent is not authored inactive here, so the module is awake by the time the pointer is
  // returned.
  auto* move = b.With<vandrel::MovementController>().Get<vandrel::MovementController>();
  b.Build();
  move->acceleration = kInf;  // set after the module woke, before the first frame
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(move->acceleration, 0.01f);
  EXPECT_EQ(LogCount("has acceleration = inf"), 1);
}

}  // namespace
