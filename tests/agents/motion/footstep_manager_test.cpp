/*
 * Lets a walking agent run in simulated time and reads its steps back from the engine's play log.
 * Build leaves the agent inactive, so a test can still change the rules before switching it on;
 * Walk then fixes the speed that the step interval follows. A chain of steps starts when the agent
 * moves on the ground and ends with the step that finds it standing, while custom play runs beside
 * that chain.
 */
#include "agents/motion/footstep_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::FootstepManager;

class FootstepTest : public testsupport::EngineTest {
 protected:
  void Build() {
    agent = Make("Walker");
    agent->SetActive(false);
    agent->AddComponent<vandrel::PerformanceCache>();
    aware = agent->AddComponent<vandrel::Awareness>();
    aware->SetEnabled(false);  // no scans: the tests set the in-air flag themselves
    move = agent->AddComponent<vandrel::MovementController>();
    steps = agent->AddComponent<FootstepManager>();
    // A rule is a lower speed, an upper speed and an interval. The lower end belongs to the band
    // and the upper does not, so a speed of 2.0 gets 0.35 and not 0.6.
    steps->playSpeedRules = {{0.0f, 2.0f, 0.6f}, {2.0f, 5.0f, 0.35f}};
    for (const char* name : {"step0", "step1", "step2"})
      steps->defaultFootstepClips.push_back(platform::AudioClip::Create(name, 0.1f));
  }
  // Walks at a fixed speed: the controller's own ramp is held off so that only the test sets it.
  void Walk(float speed) {
    move->SetEnabled(false);
    move->isMoving = true;
    move->speed = speed;
  }
  // Times of the steps sounded by the footstep source.
  std::vector<float> StepTimes() const {
    std::vector<float> out;
    // The log is shared by the whole engine, so plays of other sources have to be left out.
    for (const auto& r : platform::AudioSource::PlayLog())
      if (r.source.get() == steps->footstepAudio()) out.push_back(r.time);
    return out;
  }
  std::vector<std::string> StepClips() const {
    std::vector<std::string> out;
    for (const auto& r : platform::AudioSource::PlayLog())
      if (r.source.get() == steps->footstepAudio()) out.push_back(r.clip);
    return out;
  }

  platform::GameObject* agent = nullptr;
  vandrel::Awareness* aware = nullptr;
  vandrel::MovementController* move = nullptr;
  FootstepManager* steps = nullptr;
};

TEST_F(FootstepTest, StepsFollowTheSpeedBands) {
  struct Case {
    float speed;
    float interval;
  };
  // 5.0 lies outside both bands and gets the fallback interval of 0.5.
  for (const Case c : {Case{1.0f, 0.6f}, Case{2.0f, 0.35f}, Case{5.0f, 0.5f}}) {
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    Build();
    agent->SetActive(true);
    Frames(1);
    Walk(c.speed);
    const float start = platform::Time::time;
    Seconds(3.0f);
    const std::vector<float> times = StepTimes();
    ASSERT_GE(times.size(), 3u) << "speed " << c.speed;
    EXPECT_NEAR(times[0] - start, c.interval, 0.041f) << "the first step sounds one interval in";
    EXPECT_NEAR(times[2] - times[1], c.interval, 0.021f) << "speed " << c.speed;
  }
}

TEST_F(FootstepTest, ClipsPlayInSequenceAcrossChainsAndTheChainEndsWhenTheAgentStops) {
  Build();
  agent->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(steps->footstepAudio()->volume, 0.8f);
  EXPECT_FLOAT_EQ(steps->footstepAudio()->spatialBlend, 1.0f);
  Walk(3.0f);
  Seconds(0.75f);  // two steps
  move->isMoving = false;
  Seconds(1.0f);
  const size_t afterFirstChain = StepClips().size();
  move->isMoving = true;
  // Two more steps at 0.35 s each. The clip index survives the end of a chain, so the sequence
  // goes on with step0 after step2.
  Seconds(0.75f);
  EXPECT_EQ(StepClips(), (std::vector<std::string>{"step0", "step1", "step2", "step0", "step1"}));
  EXPECT_EQ(afterFirstChain, 3u) << "the step that found the agent standing still sounded, then the chain ended";

  // Two of three clips have played in this round, so the index points at the third; with one clip
  // left it has to wrap to step0.
  steps->defaultFootstepClips.resize(1);  // the list shrinks under the index
  Seconds(0.4f);
  EXPECT_EQ(StepClips().back(), "step0");
}

TEST_F(FootstepTest, InTheAirNoChainStartsAndCustomPlayRunsBesideTheChain) {
  Build();
  agent->SetActive(true);
  Frames(1);
  aware->isInAir = true;
  Walk(3.0f);
  Seconds(1.0f);
  EXPECT_TRUE(StepTimes().empty());

  aware->isInAir = false;
  steps->SetCustomInterval(0.0f);  // waits a frame per step rather than looping
  steps->StartCustomPlay();
  // Custom play sounds about once a frame here; the upper bound of 6 would catch several steps
  // within one frame.
  Frames(5);
  EXPECT_GE(StepTimes().size(), 3u);
  EXPECT_LE(StepTimes().size(), 6u);
  steps->StopCustomPlay();
  const size_t n = StepTimes().size();
  Frames(3);
  EXPECT_LE(StepTimes().size(), n + 1) << "only the physics chain may start again";
}

TEST_F(FootstepTest, NoBandsWarnAndSwitchFootstepsOff) {
  Build();
  // Cleared while the agent is still inactive, so its first run already finds no rules.
  steps->playSpeedRules.clear();
  agent->SetActive(true);
  Walk(3.0f);
  Seconds(2.0f);
  EXPECT_FALSE(steps->enabled());
  EXPECT_EQ(LogCount("You have no Play Speed Rules set up! Disabling footsteps..."), 1);
  EXPECT_TRUE(StepTimes().empty());
}

}  // namespace
