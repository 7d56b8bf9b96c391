/*
 * Checks two things a moving agent does to its surroundings: probing for obstacles ahead and
 * sending out noise that other agents hear. The probe tests put boxes before an agent whose sensor
 * is its child, then either ask IsObstacleAhead directly or wait for the scheduled probe runs to
 * set the avoiding state. The noise tests place listeners from different factions around a mover
 * and read their awareness after a pulse. Both depend on timers that start when the controller is
 * enabled or moving, so the waits are set against those intervals.
 */
#include <gtest/gtest.h>

#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/exclude_from_obstacle_avoidance.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::Vector3;
using vandrel::AgentBuilder;
using vandrel::MovementController;
using vandrel::ObstacleAvoidance;
namespace Vec3 = platform::Vec3;

class MovementProbesTest : public testsupport::EngineTest {
 protected:
  // An agent at the origin facing +z with a sensor at chest height, probing 2 units ahead.
  void Build(ObstacleAvoidance mode) {
    AgentBuilder b("Walker");
    // Custom target code is switched on so that the test can set currentTarget itself. The
    // pointers kept in these callbacks are used after Build returns.
    b.With<vandrel::TargetController>([this](vandrel::TargetController& t) {
      t.useCustomTargetCode = true;
      targeting = &t;
    });
    b.With<MovementController>([&](MovementController& m) {
      move = &m;
      m.obstacleAvoidance = mode;
      m.detectionDistance = 2.0f;
      m.acceleration = 1.0f;
    });
    agent = b.Build();
    platform::GameObject* sensor = Make("Sensor");
    // As a child of the agent the sensor turns with it, so the probes keep pointing where the
    // agent faces. From z = 0.5 a probe of 2 units reaches z = 2.5.
    sensor->transform().SetParent(&agent->transform(), false);
    sensor->transform().SetLocalPosition({0, 1, 0.5f});
    move->collisionSensorPosition = &sensor->transform();
  }
  void Walk() {
    Seconds(0.2f);
    move->MoveTo({0, 0, 40});
    move->Resume();
  }
  platform::GameObject* Wall(Vector3 centre, Vector3 size) { return testsupport::MakeBox(centre, size, "Wall"); }

  platform::GameObject* agent = nullptr;
  MovementController* move = nullptr;
  vandrel::TargetController* targeting = nullptr;
};

TEST_F(MovementProbesTest, AnAgentTurnsAwayFromAWallInItsWay) {
  Build(ObstacleAvoidance::Low);
  // The wall spans x from -1.8 to 0.2, so it crosses the centre line but ends just to the right of
  // it, and its near face at z = 2.2 is within reach.
  Wall({-0.8f, 1, 2.4f}, {2, 2, 0.4f});  // mostly to the agent's left, across its path
  Walk();
  Seconds(1.2f);  // the first probe run comes 1 s after enabling
  ASSERT_TRUE(move->AvoidingObstacle());
  EXPECT_GT(move->AvoidDirection().x, 0.9f) << "toward the free side, a right angle away from the wall";
  Seconds(1.0f);
  EXPECT_GT(agent->transform().forward().x, 0.2f) << "it has turned right";
  EXPECT_GT(agent->transform().position().x, 0.0f);
}

TEST_F(MovementProbesTest, WhichHitsCount) {
  struct Case {
    const char* label;
    ObstacleAvoidance mode;
    Vector3 centre;
    bool isTarget;
    bool exempt;
    bool avoids;
  };
  // Ahead: a box across the centre probe. Beside: a small box only the right probe's line meets.
  const Vector3 ahead{0, 1, 2.0f};
  // This box spans x from 0.75 to 1.05, clear of the centre line, so low mode misses it and high
  // mode meets it with a side probe.
  const Vector3 beside{0.9f, 1, 2.4f};
  // Being the target excuses a hit of the centre probe but not one of a side probe, while an
  // exempt object is passed over by both. The pairs of rows differ in one setting each, so a
  // failure points at one rule.
  for (const Case c : {Case{"centre hit", ObstacleAvoidance::Low, ahead, false, false, true},
                       Case{"centre hit on the target", ObstacleAvoidance::Low, ahead, true, false, false},
                       Case{"centre hit on an exempt object", ObstacleAvoidance::High, ahead, false, true, false},
                       Case{"side hit, low mode", ObstacleAvoidance::Low, beside, false, false, false},
                       Case{"side hit, high mode", ObstacleAvoidance::High, beside, false, false, true},
                       Case{"side hit on the target", ObstacleAvoidance::High, beside, true, false, true},
                       Case{"side hit on an exempt object", ObstacleAvoidance::High, beside, false, true, false}}) {
    // The reset removes the boxes of the case before, which would otherwise stand in the probes'
    // way, and printing is turned off anew after it.
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    Build(c.mode);
    platform::GameObject* wall = Wall(c.centre, {0.3f, 2, 0.3f});
    if (c.isTarget) targeting->currentTarget = wall;
    if (c.exempt) wall->AddComponent<vandrel::ExcludeFromObstacleAvoidance>();
    Seconds(0.2f);
    // The question is put directly to the probes, so 0.2 s is enough although the first scheduled
    // run comes at 1 s.
    EXPECT_EQ(move->IsObstacleAhead(), c.avoids) << c.label;
  }
}

TEST_F(MovementProbesTest, ARightHitTurnsTowardTheFreeLeftEnd) {
  Build(ObstacleAvoidance::High);
  Wall({0.9f, 1, 2.4f}, {0.3f, 2, 0.3f});
  Seconds(0.2f);
  ASSERT_TRUE(move->IsObstacleAhead());
  // The direction leans left but still has a forward part, unlike the right angle taken after a
  // centre hit.
  EXPECT_LT(move->AvoidDirection().x, 0.0f);
  EXPECT_GT(move->AvoidDirection().z, 0.0f);
}

TEST_F(MovementProbesTest, ARunOfHitsEndsOneDelayAfterTheFirstAndEnablingClearsAStaleOne) {
  Build(ObstacleAvoidance::Low);
  move->SetEnabled(false);  // hold the agent still in front of the wall
  Wall({0, 1, 2.0f}, {4, 2, 0.4f});
  // Enabling starts the schedule again, with probe runs at 1.0, 1.3, 1.6 and 1.9 s from here. The
  // first hit sets the reset for 2.0 s and later hits do not push it back. The checks fall at
  // 1.05, 1.95 and 2.1 s, the last before the run at 2.2 s hits again.
  move->SetEnabled(true);
  Seconds(1.05f);
  ASSERT_TRUE(move->AvoidingObstacle());
  Seconds(0.9f);  // probe runs 0.3 s apart keep hitting
  EXPECT_TRUE(move->AvoidingObstacle());
  Seconds(0.15f);
  EXPECT_FALSE(move->AvoidingObstacle()) << "one reset, 1 s after the first hit";

  Seconds(0.2f);
  ASSERT_TRUE(move->AvoidingObstacle());
  // With the reset cancelled nothing would end the avoiding state later, so enabling has to clear
  // it.
  move->SetEnabled(false);  // the pending reset is cancelled with the rest
  move->SetEnabled(true);
  EXPECT_FALSE(move->AvoidingObstacle());
}

// Places listeners and one mover in the same scene. Faction names decide who may be alerted, and
// the mover's speed decides how far the noise carries.
class MovementNoiseTest : public testsupport::EngineTest {
 protected:
  // An agent of `faction` at `feet` with awareness and identity; friends with its own side.
  platform::GameObject* Listener(const char* name, Vector3 feet, const char* faction) {
    platform::GameObject* go = testsupport::MakeCapsuleAgent(name, feet).object;
    AgentBuilder(*go)
        .With<vandrel::Identity>()
        .With<vandrel::Awareness>([](vandrel::Awareness& a) {
          a.updateTime = 100.0f;  // no scans of their own
        })
        .Faction(faction, {}, {faction})
        .Build();
    return go;
  }
  // A Blue mover with awareness that makes noise every second while moving at `topSpeed`.
  MovementController* Mover(float topSpeed, bool withSenses = true) {
    platform::GameObject* go = testsupport::MakeCapsuleAgent("Mover", {0, 0, 0}).object;
    AgentBuilder b(*go);
    b.With<vandrel::Identity>();
    if (withSenses) b.With<vandrel::Awareness>([](vandrel::Awareness& a) { a.updateTime = 100.0f; });
    MovementController* m = nullptr;
    b.With<MovementController>([&](MovementController& mc) {
      m = &mc;
      mc.sendNoise = true;
      mc.sendNoiseInterval = 1.0f;
      mc.topSpeed = topSpeed;
      // With this acceleration the mover is at top speed well before its first pulse, so the
      // radius can be worked out from topSpeed.
      mc.acceleration = 10.0f;
      mc.stopDistance = 0.5f;
    });
    b.Faction("Blue", {"Red"}, {"Blue"}).Build();
    Seconds(0.2f);
    m->MoveTo({0, 0, -200});
    m->Resume();
    return m;
  }
  static bool Heard(platform::GameObject* go) { return go->GetComponent<vandrel::Awareness>()->noiseDetected; }
};

TEST_F(MovementNoiseTest, NoiseReachesOtherSidesFartherTheFasterTheAgentMoves) {
  struct Case {
    float speed;
    bool heardAt15;
  };
  // At speed 1 the radius is 1 + 10 x 1 = 11 and misses the enemy 15 away; at speed 2 it is 21 and
  // reaches it. The ally stands 3 away, inside both, so its silence comes from its faction and not
  // from distance.
  for (const Case c : {Case{1.0f, false}, Case{2.0f, true}}) {
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    platform::GameObject* enemy = Listener("Red", {15, 0, 0}, "Red");
    platform::GameObject* ally = Listener("Blue", {3, 0, 0}, "Blue");
    MovementController* m = Mover(c.speed);
    Seconds(1.1f);
    ASSERT_TRUE(m->IsSendingNoise());
    EXPECT_EQ(Heard(enemy), c.heardAt15) << "radius 1 + 10 x " << c.speed;
    EXPECT_FALSE(Heard(ally)) << "friends are not alerted";
  }
}

TEST_F(MovementNoiseTest, AStandingAgentIsSilentAndDisablingEndsThePulse) {
  // The enemy stands 4 away, far inside the radius of 21 at this speed, so only the standing still
  // can explain that it hears nothing.
  platform::GameObject* enemy = Listener("Red", {4, 0, 0}, "Red");
  MovementController* m = Mover(2.0f);
  m->Stop();
  Seconds(3.0f);
  EXPECT_FALSE(Heard(enemy));
  EXPECT_FALSE(m->IsSendingNoise());

  m->Resume();
  // Half a second is enough for the pulse to be scheduled.
  Seconds(0.5f);
  ASSERT_TRUE(m->IsSendingNoise());
  m->SetEnabled(false);
  EXPECT_FALSE(m->IsSendingNoise());
  // The flag and the schedule are checked separately, since a call left pending would still come
  // due after the flag was cleared.
  EXPECT_FALSE(m->IsInvoking("EmitNoiseInterval"));
}

TEST_F(MovementNoiseTest, NoiseWithoutSensesGoesOffWithOneWarning) {
  MovementController* m = Mover(2.0f, false);
  // The wait spans three noise intervals, so a single warning shows that sendNoise going off ended
  // the attempts.
  Seconds(3.5f);
  EXPECT_FALSE(m->sendNoise);
  EXPECT_FALSE(m->IsSendingNoise());
  EXPECT_EQ(LogCount("Movement noise is off."), 1);
}

}  // namespace
