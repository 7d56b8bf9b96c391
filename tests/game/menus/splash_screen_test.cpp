#include "game/menus/splash_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SplashScreen;

class SplashScreenTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    menuRequestedAt_ = -1.0f;
    platform::SceneManager::RegisterScene("MainMenu", [this] { menuRequestedAt_ = platform::Time::time; });
  }

  SplashScreen* MakeSplash(float fadingTime, bool withSecondText = true) {
    texts_.clear();
    auto* splash = Make("Splash")->AddComponent<SplashScreen>();
    splash->fadingTime = fadingTime;
    splash->splashText = Make("Title")->AddComponent<platform::Text>();
    texts_.push_back(splash->splashText.get());
    if (withSecondText) {
      splash->splashText1 = Make("Subtitle")->AddComponent<platform::Text>();
      texts_.push_back(splash->splashText1.get());
    }
    return splash;
  }
  void RunTo(float time) {
    while (platform::Time::time + 1e-4f < time) Frames(1);
  }

  std::vector<platform::Text*> texts_;
  float menuRequestedAt_ = -1.0f;
};

// Checkpoints of the text alpha along the splash's timeline, and the time the main menu is requested
// (two frames of tolerance: a wait ends in the first frame at or after its time).
struct SplashCase {
  float fadingTime;
  std::vector<std::pair<float, float>> alphaAt;  // (time, alpha)
  float menuAt;
};

TEST_F(SplashScreenTest, TextsFadeInStayFadeOutAndThenTheMainMenuIsRequested) {
  const std::vector<SplashCase> cases = {
      // Fully visible from 1 s to 3 s, all but gone just before 4 s, when the menu replaces them.
      {3.0f, {{0.5f, 0.5f}, {1.05f, 1.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {3.5f, 0.5f}, {3.96f, 0.04f}}, 4.0f},
      // The fade-out starts at 0.5 s from half way up; the menu still comes 1 s after it started.
      {0.5f, {{0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 0.25f}, {1.46f, 0.04f}}, 1.5f},
  };
  for (const SplashCase& c : cases) {
    SCOPED_TRACE(c.fadingTime);
    SetUp();
    MakeSplash(c.fadingTime);
    // The routine starts with the texts hidden at once: that frame is the start of the timeline.
    while (texts_[0]->GetAlpha() > 0.5f) Frames(1);
    for (platform::Text* t : texts_) EXPECT_FLOAT_EQ(t->GetAlpha(), 0.0f);
    const float start = platform::Time::time;
    for (auto [time, alpha] : c.alphaAt) {
      RunTo(start + time);
      for (platform::Text* t : texts_) EXPECT_NEAR(t->GetAlpha(), alpha, 0.045f) << "at " << time;
      EXPECT_LT(menuRequestedAt_, 0.0f) << "at " << time;
    }
    RunTo(start + c.menuAt + 0.1f);
    EXPECT_NEAR(menuRequestedAt_ - start, c.menuAt, 0.045f);
  }
}

TEST_F(SplashScreenTest, AnUnsetTextIsSkippedWithAWarningAndTheMenuStillFollows) {
  MakeSplash(0.5f, false);
  Frames(1);
  EXPECT_TRUE(Logged("splashText1 is not set")) << AllLogs();
  Seconds(0.5f);
  EXPECT_GT(texts_[0]->GetAlpha(), 0.4f);
  Seconds(0.94f);
  EXPECT_LT(texts_[0]->GetAlpha(), 0.05f);
  Seconds(0.2f);
  EXPECT_GT(menuRequestedAt_, 0.0f);
}

}  // namespace
