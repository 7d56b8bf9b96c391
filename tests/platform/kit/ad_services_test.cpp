#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/kit/ad_settings.h"
#include "platform/kit/interstitial_ad.h"
#include "platform/kit/video_ads.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

class AdServicesTest : public testsupport::EngineTest {};

TEST_F(AdServicesTest, InterstitialLoadsInALaterFrameAndIsSpentByShowing) {
  MobileAds::Initialize(AdSettings::interstitialAppId);
  EXPECT_TRUE(MobileAds::initialized());
  AdSettings::interstitialLoadSeconds = 0.0f;
  InterstitialAd ad(AdSettings::interstitialAdUnitId);
  ad.LoadAd(AdRequest::Builder().Build());
  // Even a load time of 0 finishes no earlier than the next frame, so the Show that follows has
  // nothing to show and records nothing.
  EXPECT_FALSE(ad.IsLoaded());
  ad.Show();
  EXPECT_TRUE(InterstitialAd::shown().empty());
  Frames(1);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_EQ(InterstitialAd::shown(), std::vector<std::string>{"interstitial-test-0000"});
  // Showing uses the ad up; another LoadAd is needed before it can be shown again.
  EXPECT_FALSE(ad.IsLoaded());

  // A service with nothing to fill never reports loaded.
  AdSettings::interstitialFills = false;
  ad.LoadAd(AdRequest::Builder().Build());
  Frames(3);
  EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(AdServicesTest, LoadFinishingAfterItsInterstitialWasDroppedIsDiscarded) {
  {
    // The inner block destroys the ad while its load is still pending, so the load comes due with
    // no ad to write to.
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest::Builder().Build());
  }
  Seconds(1.0f);  // under the address sanitiser, a late write would be caught here
  SUCCEED();
}

TEST_F(AdServicesTest, VideoReadinessFollowsInitialisationAndTheSettings) {
  EXPECT_FALSE(Advertisement::IsReady());
  EXPECT_FALSE(Advertisement::IsReady("rewardedVideo"));
  Advertisement::Initialize(AdSettings::videoGameId);
  EXPECT_TRUE(Advertisement::isInitialized());
  EXPECT_EQ(Advertisement::gameId(), "video-test-0000");
  EXPECT_TRUE(Advertisement::IsReady());
  EXPECT_TRUE(Advertisement::IsReady("rewardedVideo"));
  EXPECT_FALSE(Advertisement::IsReady("other"));
  // Narrows the ready placements to one. The default placement drops out, so of the two Show calls
  // below only the second is recorded.
  AdSettings::readyPlacements = {"rewardedVideo"};
  EXPECT_FALSE(Advertisement::IsReady());  // the default placement, "video"
  Advertisement::Show("video");
  Advertisement::Show("rewardedVideo");
  EXPECT_EQ(Advertisement::shown(), std::vector<std::string>{"rewardedVideo"});
}

// A receiver for results.
class Listener : public Behaviour {
 public:
  std::vector<ShowResult> results;
};

TEST_F(AdServicesTest, ResultsArriveLaterOnTheGameThreadEvenWhilePaused) {
  Advertisement::Initialize("id");
  auto* listener = Make("Listener")->AddComponent<Listener>();
  const ShowResult results[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
  // The delay of a result runs on unscaled time: 0.4 seconds fall short of the 0.5 set below, and
  // 0.2 more pass it although game time stands still.
  Time::timeScale = 0.0f;  // ads play over paused menus
  for (ShowResult r : results) {
    AdSettings::videoResult = r;
    AdSettings::videoSeconds = 0.5f;
    Ref<Listener> ref(listener);
    const size_t before = listener->results.size();
    // The callback holds its own copy of the Ref, since it runs frames after this call has
    // returned.
    Advertisement::Show("rewardedVideo", ShowOptions{listener, [ref](ShowResult got) { ref->results.push_back(got); }});
    EXPECT_EQ(listener->results.size(), before);  // never inside the call
    Seconds(0.4f);
    EXPECT_EQ(listener->results.size(), before);  // not before its delay, though the game is paused
    Seconds(0.2f);
    EXPECT_EQ(listener->results.size(), before + 1);
  }
  ASSERT_EQ(listener->results.size(), 3u);
  EXPECT_EQ(listener->results[0], ShowResult::Finished);
  EXPECT_EQ(listener->results[1], ShowResult::Skipped);
  EXPECT_EQ(listener->results[2], ShowResult::Failed);

  // Asking for a placement that is not ready reports a failure, still in a later frame.
  listener->results.clear();
  AdSettings::videoResult = ShowResult::Finished;
  const int frame = Time::frameCount;
  Ref<Listener> ref(listener);
  Advertisement::Show("other", ShowOptions{listener, [ref](ShowResult got) { ref->results.push_back(got); }});
  EXPECT_TRUE(listener->results.empty());
  Frames(1);
  ASSERT_EQ(listener->results.size(), 1u);
  EXPECT_EQ(listener->results[0], ShowResult::Failed);
  EXPECT_GT(Time::frameCount, frame);
}

TEST_F(AdServicesTest, ResultForAReceiverThatNoLongerExistsIsDropped) {
  Advertisement::Initialize("id");
  auto* listener = Make("Listener")->AddComponent<Listener>();
  int calls = 0;
  // Capturing calls by reference works because the time runs out inside this test, while the
  // variable still exists.
  Advertisement::Show("video", ShowOptions{listener, [&calls](ShowResult) { ++calls; }});
  // Destroyed before any frame runs, so the result comes due when the receiver named in the
  // options is already gone.
  Object::Destroy(&listener->gameObject());
  Seconds(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdServicesTest, AnEngineResetForgetsServicesAndPendingResults) {
  Advertisement::Initialize("id");
  MobileAds::Initialize("app");
  // Moved away from its default so that the last check can tell that the reset restored it.
  AdSettings::videoGameId = "changed";
  int calls = 0;
  auto* listener = Make("Listener")->AddComponent<Listener>();
  Advertisement::Show("video", ShowOptions{listener, [&calls](ShowResult) { ++calls; }});
  platform::Engine::Get().Reset();
  // A new object with the old name must not be given the result meant for the one before the
  // reset.
  Make("Listener")->AddComponent<Listener>();
  Seconds(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Advertisement::isInitialized());
  EXPECT_FALSE(MobileAds::initialized());
  EXPECT_EQ(AdSettings::videoGameId, "video-test-0000");
}

}  // namespace
