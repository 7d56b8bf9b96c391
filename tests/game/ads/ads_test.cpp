/*
 * Runs the ad components against chosen service outcomes and checks their effect on money, saved
 * data, logs and panels. The rewarded tests set the outcome in AdSettings, ask for a video, then
 * advance the clock past its length, because the result arrives later than the call. Variables and
 * the ad service are shared static state, so the fixture resets the variables around each test,
 * and the table-driven tests set up their starting state again for each case. Reading the store
 * back into freshly reset variables separates a reward that was saved from one that only reached
 * memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/double_rewarded_video_ads.h"
#include "game/ads/game_ad_script.h"
#include "game/ads/interstitial_ads.h"
#include "game/ads/rewarded_video_ads.h"
#include "game/ads/video_ad_manager.h"
#include "game/ads/video_ad_manager_main_menu.h"
#include "game/ads/video_ads_initialization.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/kit/ad_settings.h"
#include "platform/kit/interstitial_ad.h"
#include "platform/kit/video_ads.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::SavedVariables;
using game::Variables;
using platform::AdSettings;
using platform::Advertisement;
using platform::ShowResult;

class AdsTest : public testsupport::EngineTest {
 protected:
  // The base fixture is set up first and torn down last, so the objects made here exist only while
  // it is in place. After the single frame the video service is initialized, which the first test
  // checks without a further step.
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetVariables();
    Make("Video Ads")->AddComponent<game::VideoAdsInitialization>();
    Frames(1);
  }
  void TearDown() override {
    game::ResetVariables();
    EngineTest::TearDown();
  }
  // Lets a shown video report its result.
  void WatchVideo() { Seconds(AdSettings::videoSeconds + 0.1f); }
  // A process restart as far as the variables go: start values, then what the store holds.
  static void Reload() {
    // The reset has to come before the load. Without it, an amount that was changed in memory but
    // not stored could pass for a restored one.
    game::ResetVariables();
    SavedVariables::Load();
  }
  // Compares the whole text and returns the type of the first match, so a fragment of a line finds
  // nothing.
  platform::LogType TypeOf(std::string_view line) const {
    for (const auto& l : platform::Debug::Lines())
      if (l.text == line) return l.type;
    // The failure is recorded here with the full log. The value returned after it only satisfies
    // the signature and can equal the expected type, so the failure must not be left out.
    ADD_FAILURE() << "no line " << line << "\n" << AllLogs();
    return platform::LogType::Log;
  }
};

TEST_F(AdsTest, VideoServiceStartsOnceWithTheConfiguredGameId) {
  EXPECT_TRUE(Advertisement::isInitialized());
  EXPECT_EQ(Advertisement::gameId(), AdSettings::videoGameId);
  auto* second = Make("Again")->AddComponent<game::VideoAdsInitialization>();
  // Set before the next frame runs, so whatever this component does in that frame it does with the
  // other id, and the service must still keep the first one.
  second->Initialization_ID = "other";
  Frames(1);
  EXPECT_EQ(Advertisement::gameId(), AdSettings::videoGameId);
}

TEST_F(AdsTest, RewardedVideoPaysFiveHundredOnlyWhenFinishedAndTheRewardSurvivesAReload) {
  struct Case {
    ShowResult result;
    const char* line;
    platform::LogType type;
    int moneyAfter;
  };
  // Finished adds 500 to the starting 1000, giving 1500. Skipped and failed videos leave 1000, and
  // only the failed one is logged as an error.
  const Case cases[] = {
      {ShowResult::Finished, "The ad was successfully shown.", platform::LogType::Log, 1500},
      {ShowResult::Skipped, "The ad was skipped before reaching the end.", platform::LogType::Log, 1000},
      {ShowResult::Failed, "The ad failed to be shown.", platform::LogType::Error, 1000},
  };
  for (const Case& c : cases) {
    game::ResetVariables();
    Variables::playerMoney = 1000;
    // Stores this case's starting amount. Otherwise the skipped case could reload the 1500 stored
    // by the finished case before it.
    SavedVariables::SaveVariables();
    platform::Debug::ClearLines();
    AdSettings::videoResult = c.result;
    auto* ad = Make("Reward")->AddComponent<game::RewardedVideoAds>();
    ad->ShowRewardedAd();
    EXPECT_EQ(Variables::playerMoney, 1000);  // not before the result arrives
    WatchVideo();
    EXPECT_EQ(LogCount(c.line), 1) << c.line;
    EXPECT_EQ(TypeOf(c.line), c.type) << c.line;
    EXPECT_EQ(Variables::playerMoney, c.moneyAfter) << c.line;
    Reload();
    EXPECT_EQ(Variables::playerMoney, c.moneyAfter) << c.line;
    // Removed at once, so that no component from this case is left when the next one starts.
    platform::Object::DestroyImmediate(&ad->gameObject());
  }
}

TEST_F(AdsTest, DoubleRewardPaysTheExtraIntoMoneyAndHidesItsButtonWhenFinished) {
  struct Case {
    ShowResult result;
    const char* line;
    int gainedAfter, moneyAfter;
    bool buttonShown;
  };
  // With 120 gained, a finished video doubles the figure to 240 but adds only the extra 120 to the
  // money: 1000 + 120 = 1120. Adding 240 would pay the kill rewards twice. In the other cases both
  // amounts stay and the button remains for another try.
  const Case cases[] = {
      {ShowResult::Finished, "The ad was successfully shown.", 240, 1120, false},
      {ShowResult::Skipped, "The ad was skipped before reaching the end.", 120, 1000, true},
      {ShowResult::Failed, "The ad failed to be shown.", 120, 1000, true},
  };
  for (const Case& c : cases) {
    game::ResetVariables();
    Variables::playerMoney = 1000;  // the mission's kill rewards already in it
    Variables::playerMoneyGained = 120;
    SavedVariables::SaveVariables();
    platform::Debug::ClearLines();
    AdSettings::videoResult = c.result;
    auto* ad = Make("Double")->AddComponent<game::DoubleRewardedVideoAds>();
    ad->DoubleMoneyButton = Make("Double Money Button");
    ad->Show2xRewardedAd();
    WatchVideo();
    EXPECT_EQ(LogCount(c.line), 1) << c.line;
    EXPECT_EQ(Variables::playerMoneyGained, c.gainedAfter) << c.line;
    EXPECT_EQ(Variables::playerMoney, c.moneyAfter) << c.line;
    EXPECT_EQ(ad->DoubleMoneyButton->activeSelf(), c.buttonShown) << c.line;
    // Only the money is compared after the reload. The gained amount is checked in memory alone.
    Reload();
    EXPECT_EQ(Variables::playerMoney, c.moneyAfter) << c.line;
    platform::Object::DestroyImmediate(&ad->gameObject());
  }
}

TEST_F(AdsTest, RewardedVideosThatAreNotReadyShowNothing) {
  // Leaves the plain placement as the only ready one, so both rewarded components have to decline
  // even though some video is available.
  AdSettings::readyPlacements = {"video"};
  auto* reward = Make("Reward")->AddComponent<game::RewardedVideoAds>();
  auto* twice = Make("Double")->AddComponent<game::DoubleRewardedVideoAds>();
  Variables::playerMoneyGained = 10;
  reward->ShowRewardedAd();
  twice->Show2xRewardedAd();
  WatchVideo();
  EXPECT_TRUE(Advertisement::shown().empty());
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(Variables::playerMoneyGained, 10);
  // Declining is silent, unlike a failed video, which logs an error.
  EXPECT_TRUE(platform::Debug::Lines().empty()) << AllLogs();
}

TEST_F(AdsTest, ResultForARewardedVideoWhoseComponentIsGoneIsDropped) {
  auto* ad = Make("Reward")->AddComponent<game::RewardedVideoAds>();
  ad->ShowRewardedAd();
  // The object goes while the video is still running, so the result finds no component and must
  // neither pay nor log.
  platform::Object::Destroy(&ad->gameObject());
  WatchVideo();
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_FALSE(Logged("The ad was successfully shown."));
}

TEST_F(AdsTest, PlainVideoAsksTheDefaultPlacementThenShowsVideo) {
  struct Case {
    std::vector<std::string> ready;
    bool shown;
  };
  // Readiness is asked of the default placement. In the second case only the rewarded placement is
  // ready, so nothing is shown and the showing line is not logged.
  const Case cases[] = {
      {{"video", "rewardedVideo"}, true},
      {{"rewardedVideo"}, false},
  };
  for (const Case& c : cases) {
    // The list of shown videos has to start empty for each case, as its size is compared with
    // exactly 1 or 0. The service is initialized again after the reset.
    platform::Advertisement::Reset();
    platform::Advertisement::Initialize("id");
    platform::Debug::ClearLines();
    AdSettings::readyPlacements = c.ready;
    game::VideoAdManager::showVideoAd();
    EXPECT_EQ(Advertisement::shown().size(), c.shown ? 1u : 0u);
    if (c.shown) { EXPECT_EQ(Advertisement::shown()[0], "video"); }
    EXPECT_EQ(Logged(game::VideoAdManager::kShowingLine), c.shown);
  }
  // With the default placement set elsewhere, readiness follows it, and "video" is still what shows.
  platform::Advertisement::Reset();
  platform::Advertisement::Initialize("id");
  // Both placements are ready, so the name in the shown list tells which one was really used.
  AdSettings::readyPlacements = {"main", "video"};
  AdSettings::defaultPlacement = "main";
  game::VideoAdManager::showVideoAd();
  EXPECT_EQ(Advertisement::shown(), std::vector<std::string>{"video"});
}

TEST_F(AdsTest, MainMenuVideoIsScheduledOncePerVisitTwoSecondsAfterItStarts) {
  auto* menu = Make("Menu")->AddComponent<game::VideoAdManager_MainMenu>();
  // At 1.9 s the flag is already set although no video has been shown: it marks the scheduling,
  // not the showing.
  Seconds(1.9f);
  EXPECT_TRUE(menu->hasShownAdOneTime);
  EXPECT_TRUE(Advertisement::shown().empty());
  // Now 2.1 s have passed, just beyond the two-second delay. The five further seconds below make
  // sure that nothing repeats.
  Seconds(0.2f);
  EXPECT_EQ(Advertisement::shown().size(), 1u);
  Seconds(5.0f);
  EXPECT_EQ(Advertisement::shown().size(), 1u);
  // A new visit is a new instance and tries again.
  Make("Menu again")->AddComponent<game::VideoAdManager_MainMenu>();
  Seconds(2.1f);
  EXPECT_EQ(Advertisement::shown().size(), 2u);
}

TEST_F(AdsTest, InterstitialLoadsAtStartAndAShowWhileNotLoadedStartsAnotherLoad) {
  // Makes the load at start come back without an ad, so the component holds an interstitial object
  // that is not loaded.
  AdSettings::interstitialFills = false;
  auto* ads = Make("Interstitial")->AddComponent<game::InterstitialAds>();
  Seconds(1.0f);
  ASSERT_TRUE(ads->MyinterstitialAd);
  EXPECT_EQ(ads->InterstitialAsID, AdSettings::interstitialAdUnitId);
  EXPECT_EQ(ads->MyinterstitialAd->adUnitId(), AdSettings::interstitialAdUnitId);
  EXPECT_FALSE(ads->MyinterstitialAd->IsLoaded());

  // Changing the setting does not load anything by itself. It takes the new load started by the
  // next call to get an ad.
  AdSettings::interstitialFills = true;
  ads->ShowInterstitialAd();  // not loaded: shows nothing, loads again
  EXPECT_TRUE(platform::InterstitialAd::shown().empty());
  Seconds(1.0f);
  EXPECT_TRUE(ads->MyinterstitialAd->IsLoaded());
  // The finished load does not show the ad on its own, so a second call is needed.
  ads->ShowInterstitialAd();
  EXPECT_EQ(platform::InterstitialAd::shown().size(), 1u);
}

TEST_F(AdsTest, HouseAdReplacesTheSoldierAndClosesOrOpensItsWebLink) {
  struct Case {
    const char* press;
    std::string url;
    bool soldierAfter;
    bool opened;
  };
  // Closing brings the soldier back, while the game button leaves it hidden whether or not a page
  // opens. The panel closes in all four cases. A link that is not a web address, or that contains
  // spaces and a semicolon, opens nothing.
  const Case cases[] = {
      {"closeButtonPress", "https://example.com/game", true, false},
      {"GameButtonPress", "https://example.com/game", false, true},
      {"GameButtonPress", "file:///etc/passwd", false, false},
      {"GameButtonPress", "https://x.example/a b; rm -rf ~", false, false},
  };
  for (const Case& c : cases) {
    platform::Application::Reset();
    auto* ad = Make("House Ad")->AddComponent<game::GameAd_script>();
    ad->adpanal = Make("Panel");
    ad->adpanal->SetActive(false);
    ad->soliderObject = Make("Soldier");
    ad->GameUrl = c.url;
    // The two waits check the panel at 0.4 s and at 0.6 s, so it has to appear between them, and
    // the soldier has to be hidden by the second check.
    Seconds(0.4f);
    EXPECT_FALSE(ad->adpanal->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ad->adpanal->activeSelf());
    EXPECT_FALSE(ad->soliderObject->activeSelf());
    // The handler is reached by its name as text, so renaming the method compiles but fails here.
    ad->gameObject().SendMessage(c.press);
    EXPECT_FALSE(ad->adpanal->activeSelf()) << c.press;
    EXPECT_EQ(ad->soliderObject->activeSelf(), c.soldierAfter) << c.press;
    EXPECT_EQ(platform::Application::openedURLs().size(), c.opened ? 1u : 0u) << c.url;
    platform::Object::DestroyImmediate(&ad->gameObject());
  }
}

}  // namespace
