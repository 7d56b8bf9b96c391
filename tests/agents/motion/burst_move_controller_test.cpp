/*
 * Follows the speed of agents through simulated time, on a rhythm of 5 s rest and 2 s burst:
 * bursts run from 5 to 7 s and begin again at 12 s. MakeAgent builds the movement controller whose
 * speed is changed, the burst controller and, for flag mode, a mind that answers its questions.
 * The tests advance the clock to points between the changes, and the steps add up, so altering one
 * shifts the checks that follow it.
 */
#include "agents/motion/burst_move_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "agents/core/agent_builder.h"
#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "agents/motion/movement_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::AgentBuilder;
using vandrel::BurstMoveController;
using vandrel::MovementController;
using Activation = BurstMoveController::BurstActivation;
using SpeedMode = BurstMoveController::BurstSpeedMode;

constexpr float kTopSpeed = 2.0f;  // the movement controller's authored top speed
// Neither this nor kTopSpeed is set by MakeAgent: both must equal what a MovementController starts
// with, or the checks after a burst fail.
constexpr float kAcceleration = 0.01f;

// A stand-in brain that answers one flag, "Sprint", as the test sets it.
class SprintMind : public vandrel::Base, public vandrel::AgentMind {
 public:
  bool sprint = false;
  // Questions are recorded in order, so the length tells how often the burst controller has tested
  // the flag.
  std::vector<std::string> asked;
  bool GetFlag(std::string_view name) override {
    asked.emplace_back(name);
    return sprint && name == "Sprint";
  }
  bool IsPaused() const override { return false; }
  void SetPaused(bool) override {}
};

struct Agent {
  MovementController* move = nullptr;
  BurstMoveController* burst = nullptr;
  SprintMind* mind = nullptr;
};

class BurstMoveControllerTest : public testsupport::EngineTest {
 protected:
  // The callbacks fill the local result and use configure by reference, so they have to run before
  // this function returns.
  template <class Configure>
  Agent MakeAgent(const std::string& name, Configure&& configure, bool withMind = false) {
    Agent a;
    AgentBuilder b(name);
    b.AuthoredInactive().With<MovementController>([&a](MovementController& m) { a.move = &m; });
    if (withMind) b.With<SprintMind>([&a](SprintMind& m) { a.mind = &m; });
    b.With<BurstMoveController>([&](BurstMoveController& c) {
      a.burst = &c;
      configure(c);
    });
    b.Build();
    return a;
  }
};

TEST_F(BurstMoveControllerTest, AlwaysOnBurstsRaiseTheTopSpeedOnTheirCycleAndRestoreIt) {
  struct Row {
    const char* label;
    SpeedMode mode;
    float factor;
    bool setAcceleration;
    float otherSpeed;  // a speed set by someone else before the first burst; 0: none
    float burstSpeed;
    float burstAcceleration;
  };
  // The second row gives 2 x 3 = 6. In the third the factor applies to the saved 2 and not to the
  // 1 set by someone else, so the burst runs at 2 x 1 = 2.
  const std::vector<Row> rows = {
      {"a new speed", SpeedMode::UseNewSpeed, 1.0f, false, 0.0f, 10.0f, kAcceleration},
      {"the saved speed times 3, with acceleration", SpeedMode::MultiplyOldSpeed, 3.0f, true, 0.0f, 6.0f, 2.0f},
      {"factor 1 undoes another speed change", SpeedMode::MultiplyOldSpeed, 1.0f, false, 1.0f, kTopSpeed,
       kAcceleration},
  };
  std::vector<Agent> agents;
  for (const Row& r : rows) {
    agents.push_back(MakeAgent(r.label, [&r](BurstMoveController& c) {
      c.burstSpeedMode = r.mode;
      c.oldSpeedMultiplier = r.factor;
      c.setAcceleration = r.setAcceleration;
    }));
  }
  // Lets the controllers start and save the authored speed before another one is set; without this
  // second the 1 itself could be saved.
  Seconds(1.0f);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].otherSpeed > 0.0f) agents[i].move->SetNewTopSpeed(rows[i].otherSpeed);

  // Speeds are compared here only during a burst, since the resting speed of the third row is 1
  // before its first burst and 2 after it.
  const auto expectAll = [&](bool bursting, const char* when) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const MovementController& m = *agents[i].move;
      EXPECT_EQ(agents[i].burst->IsBursting(), bursting) << r.label << ", " << when;
      if (bursting) {
        EXPECT_FLOAT_EQ(m.topSpeed, r.burstSpeed) << r.label << ", " << when;
        EXPECT_FLOAT_EQ(m.acceleration, r.burstAcceleration) << r.label << ", " << when;
      }
    }
  };
  Seconds(3.9f);  // 4.9 s: still resting
  expectAll(false, "before the first burst");
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_FLOAT_EQ(agents[i].move->topSpeed, rows[i].otherSpeed > 0 ? rows[i].otherSpeed : kTopSpeed);
  Seconds(0.2f);  // 5.1 s
  expectAll(true, "first burst");
  Seconds(1.7f);  // 6.8 s
  expectAll(true, "late in the first burst");
  Seconds(0.3f);  // 7.1 s: the saved speeds are back, whoever set another
  expectAll(false, "after the first burst");
  // The third agent is back at 2 as well: the end of a burst restores the saved speed, not the 1
  // that the burst found.
  for (const Agent& a : agents) {
    EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
    EXPECT_FLOAT_EQ(a.move->acceleration, kAcceleration);
  }
  Seconds(4.8f);  // 11.9 s
  expectAll(false, "resting");
  Seconds(0.2f);  // 12.1 s
  expectAll(true, "second burst");
}

// The flag is asked about once a second while no burst runs: at 1, 2, 3 and 4 s and then, after
// the burst from 4 to 6 s, at 7, 8 and 9 s.
TEST_F(BurstMoveControllerTest, FlagModeBurstsOnlyWhileTheFlagIsActiveAtATest) {
  Agent a = MakeAgent(
      "Runner",
      [](BurstMoveController& c) {
        c.burstActivation = Activation::OnlyOnFlagActive;
        c.activeOnThisFlag = "Sprint";
      },
      true);
  Seconds(3.5f);  // three tests, the flag off
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
  ASSERT_EQ(a.mind->asked.size(), 3u);
  EXPECT_EQ(a.mind->asked.front(), "Sprint");

  a.mind->sprint = true;
  Seconds(0.7f);  // the test at 4 s finds it
  EXPECT_TRUE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, 10.0f);
  a.mind->sprint = false;
  Seconds(1.0f);  // 5.2 s: a running burst is not tested again
  EXPECT_TRUE(a.burst->IsBursting());
  // Still 4 questions: none was asked at 5 s, in the middle of the burst.
  EXPECT_EQ(a.mind->asked.size(), 4u);
  Seconds(1.0f);  // 6.2 s: over
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
  Seconds(2.0f);  // tests at 7 s and 8 s, the flag off
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_EQ(a.mind->asked.size(), 6u);

  a.mind->sprint = true;
  Seconds(1.0f);
  EXPECT_TRUE(a.burst->IsBursting());
}

TEST_F(BurstMoveControllerTest, StopEndsTheRhythmAfterTheRunningBurstRestoresTheSpeed) {
  // With the acceleration changed too, the end of the burst has two values to restore.
  Agent a = MakeAgent("Runner", [](BurstMoveController& c) { c.setAcceleration = true; });
  Seconds(5.5f);
  ASSERT_TRUE(a.burst->IsBursting());
  a.burst->stop = true;
  Seconds(1.0f);  // 6.5 s: the burst runs to its end
  EXPECT_TRUE(a.burst->IsBursting());
  Seconds(1.0f);
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
  EXPECT_FLOAT_EQ(a.move->acceleration, kAcceleration);
  // The scheduled call itself is gone, so there is nothing left that would look at the cleared
  // flag.
  EXPECT_FALSE(a.burst->IsInvoking("AlwaysOnMode"));
  a.burst->stop = false;  // clearing it does not restart the rhythm
  Seconds(8.0f);
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
}

TEST_F(BurstMoveControllerTest, DisablingMidBurstRestoresTheSpeedAndEnablingResumesTheRhythm) {
  Agent a = MakeAgent("Runner", [](BurstMoveController&) {});
  Seconds(5.5f);
  ASSERT_FLOAT_EQ(a.move->topSpeed, 10.0f);
  // At 5.5 s the burst has 1.5 s left, so the speed is restored by the disabling and not by the
  // burst's own end.
  a.burst->SetEnabled(false);
  EXPECT_FALSE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(a.move->topSpeed, kTopSpeed);
  a.burst->SetEnabled(true);
  Seconds(5.2f);
  EXPECT_TRUE(a.burst->IsBursting());
  EXPECT_FLOAT_EQ(a.move->topSpeed, 10.0f);
}

TEST_F(BurstMoveControllerTest, WithoutAMovementControllerItWarnsAndChangesNothing) {
  AgentBuilder b("Statue");
  b.AuthoredInactive().With<BurstMoveController>();
  b.Build();
  // 8 s reaches past the time of a first burst, and the warning must still have come just once.
  Seconds(8.0f);
  EXPECT_EQ(LogCount("{WARNING}{Burst Move Controller} </b></color>Your agent (Statue) does not have a Movement "
                     "Controller attached! Please add one."),
            1)
      << AllLogs();
  EXPECT_FALSE(b.Get<BurstMoveController>()->enabled());
  EXPECT_FALSE(b.Get<BurstMoveController>()->IsBursting());
}

}  // namespace
