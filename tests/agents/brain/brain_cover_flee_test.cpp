// The brain's cover and flee dispatch: an agent under fire takes cover, a fleeing agent runs away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "agents/effects/effects_builder.h"
#include "agents/motion/cover_controller.h"
#include "agents/motion/flee_controller.h"
#include "platform/core/transform.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using braintest::Agent;
using braintest::MakeAgent;
using platform::GameObject;
using platform::Vector3;
using vandrel::AIActions;
using vandrel::CoverController;
using vandrel::FleeController;
using Mode = CoverController::CoverLocationMode;
namespace Vec3 = platform::Vec3;

constexpr Vector3 kStart{10, 0, 10};  // the agent's feet, facing +z

// The tests share one course: build an agent, fill in an action group, let 1.7 seconds of frames
// pass, then call RunBrain by hand and read the orders off the agent's mover. UntilArrived runs
// the frames that turn such an order into a finished walk.
class BrainCoverFleeTest : public testsupport::EngineTest {
 protected:
  // An agent with health and the given extra module; its cache sees the module at its first run.
  template <class Module, class Configure>
  Agent MakeWith(const std::string& name, Configure&& configure) {
    // The module goes onto an agent that MakeAgent has already built, and configure sets its
    // fields before any further frame is run here.
    Agent a = MakeAgent(name, {.movement = true, .targeting = true, .health = true}, kStart);
    configure(*a.go->AddComponent<Module>());
    return a;
  }
  // Runs frames until the agent has stopped at its destination, or `limit` seconds have passed.
  void UntilArrived(const Agent& a, float limit = 12.0f) {
    // Both conditions are needed, because positions are compared afterwards and must come from an
    // agent at rest, not one still slowing down. Running into the limit is no failure here; the
    // caller's position checks decide.
    for (float t = 0; t < limit && !(a.move->hasArrived && a.move->speed == 0.0f); t += 0.1f) Seconds(0.1f);
  }
};

TEST_F(BrainCoverFleeTest, AnAgentUnderFireTakesCoverByItsMode) {
  // The wall's centre line is at x = 15.25 and its thickness is 0.5, so its near face lies at x =
  // 15, the bound the final position checks use.
  testsupport::MakeWall({15.25f, 0, 4}, {15.25f, 0, 16}, 3.0f, 0.5f, "Near wall");  // 5 to the right
  testsupport::MakeWall({1.75f, 0, 4}, {1.75f, 0, 16}, 3.0f, 0.5f, "Far wall");     // 8 to the left
  GameObject* spot = Make("Doorway", {10, 0, 17});                                  // 7 ahead
  spot->tag = "CoverSpot";
  spot->transform().SetEulerAngles({0, 90, 0});  // faces +x
  GameObject* sniper = Make("Sniper", {10, 0, -20});

  struct Row {
    const char* label;
    Mode mode;
    bool toSpot;  // else to the near wall
  };
  // The distances decide the last row: the wall is 5 away and the spot 7, so with both sources
  // allowed the wall wins.
  const std::vector<Row> rows = {
      {"rays: behind the nearest wall", Mode::DynamicOnly, false},
      {"manual: to the tagged spot", Mode::ManualOnly, true},
      {"both: the nearer wall, facing no spot", Mode::DynamicAndManual, false},
  };
  for (const Row& r : rows) {
    Agent a = MakeWith<CoverController>(r.label, [&r](CoverController& c) {
      c.coverLocation = r.mode;
      c.onMovingToCover = "Dive";
    });
    auto* ebx = a.go->AddComponent<vandrel::EffectsBuilder>();
    // The wanted effect sits at index 1, so a lookup that merely fell back to the first entry
    // would show.
    ebx->effects.resize(2);
    ebx->effects[1].name = "Dive";
    AIActions& g = a.brain->AddBlankAction();
    // The group matches only once the agent has been hit, which is why the first run below must
    // leave the destination at zero.
    g.agentConditions.CheckImUnderAttack = true;
    g.engagementActions.doTakeCover = true;
    Seconds(1.7f);

    a.brain->RunBrain();  // not hit yet: nowhere to go
    EXPECT_EQ(a.move->finalNavDest, Vec3::zero) << r.label;
    a.health->TakeDamageWithData(5.0f, sniper);
    a.brain->RunBrain();
    EXPECT_EQ(ebx->lastEffectIndex, 1) << r.label;
    EXPECT_EQ(a.move->matchDestRotation, r.toSpot) << r.label;
    EXPECT_EQ(a.move->MatchTransform(), r.toSpot ? &spot->transform() : nullptr) << r.label;
    UntilArrived(a);

    const Vector3 at = a.go->transform().position();
    if (r.toSpot) {
      EXPECT_LE(Vec3::Distance(at, spot->transform().position()), a.move->stopDistance + 0.1f) << r.label;
      // The agent starts facing +z, at a right angle to the spot's +x, so the dot product begins
      // at 0. Exceeding 0.7 means it has turned to within about 45 degrees of the spot's facing.
      EXPECT_GT(Vec3::Dot(a.go->transform().forward(), spot->transform().forward()), 0.7f) << r.label;
    } else {
      EXPECT_NEAR(at.z, kStart.z, 0.5f) << r.label;  // it turns toward the wall as it goes
      EXPECT_GE(at.x, 15.0f - a.move->stopDistance - 0.1f) << r.label;
      EXPECT_LT(at.x, 15.0f) << r.label;
    }
    // The next row's agent starts from the same point, so this one is taken out of its way.
    a.go->SetActive(false);
  }
}

TEST_F(BrainCoverFleeTest, AFleeingAgentEndsFartherFromItsThreat) {
  struct Row {
    const char* label;
    bool asTarget;  // else as the last attacker
  };
  const std::vector<Row> rows = {{"fleeing the target", true}, {"fleeing the last attacker", false}};
  for (const Row& r : rows) {
    GameObject* threat = Make("Threat", {8, 0, 10});
    Agent a = MakeWith<FleeController>(r.label, [](FleeController& f) { f.fleeDistanceMultiplier = 4.0f; });
    a.brain->AddBlankAction().engagementActions.doFlee = true;
    Seconds(1.7f);
    // Either source must lead to the same escape point. The target row fills in object and point
    // by hand, the other leaves only the damage record to flee from.
    if (r.asTarget) {
      a.target->currentTarget = threat;
      a.target->currentTargetPoint = {8, 0, 10};
    } else {
      a.health->TakeDamageWithData(5.0f, threat);
    }
    const float before = Vec3::Distance(a.go->transform().position(), threat->transform().position());
    a.brain->RunBrain();
    // The offset from threat to agent is 10 - 8 = 2 along x; times the multiplier 4 it gives 8,
    // added to the agent's own x of 10.
    EXPECT_EQ(a.move->finalNavDest, Vector3(18, 0, 10)) << r.label;
    UntilArrived(a);
    const float after = Vec3::Distance(a.go->transform().position(), threat->transform().position());
    EXPECT_GT(after, before + 4.0f) << r.label;
    a.go->SetActive(false);
    GameObject::DestroyImmediate(threat);
  }
}

TEST_F(BrainCoverFleeTest, FleeingFromNothingGoesToAWholeWorldPointFromMinus5To4) {
  Agent a = MakeWith<FleeController>("Spooked", [](FleeController&) {});
  a.brain->AddBlankAction().engagementActions.doFlee = true;
  Seconds(1.7f);
  // Both start outside the expected range, so the first usable sample replaces them, and the test
  // fails if every draw is skipped.
  float lowest = 100, highest = -100;
  for (int i = 0; i < 60; ++i) {
    a.brain->RunBrain();
    const Vector3 p = a.move->finalNavDest;
    // Its 0.1 coordinates are not whole numbers and would fail the rounding check.
    if (p == Vector3(0.1f, 0, 0.1f)) continue;  // the mover's stand-in for the origin
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(p[axis], std::round(p[axis])) << p[axis];
      lowest = std::min(lowest, p[axis]);
      highest = std::max(highest, p[axis]);
    }
  }
  EXPECT_EQ(lowest, -5.0f);
  EXPECT_EQ(highest, 4.0f);
}

}  // namespace
