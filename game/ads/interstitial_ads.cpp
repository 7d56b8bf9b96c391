/*
 * Start creates one ad object and loads it, and the two bound calls then reuse that object.
 */
#include "game/ads/interstitial_ads.h"

#include "platform/kit/ad_settings.h"

namespace game {

void InterstitialAds::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("LoadInterstitialAd", &InterstitialAds::LoadInterstitialAd);
  table.Bind("ShowInterstitialAd", &InterstitialAds::ShowInterstitialAd);
}

void InterstitialAds::Start() {
  // Settled before the ad object is built, since the constructor takes the id; an id authored on
  // the component wins over the settings.
  if (InterstitialAsID.empty()) InterstitialAsID = platform::AdSettings::interstitialAdUnitId;
  MyinterstitialAd = std::make_shared<platform::InterstitialAd>(InterstitialAsID);
  LoadInterstitialAd();
}

void InterstitialAds::LoadInterstitialAd() {
  if (!MyinterstitialAd) return;
  MyinterstitialAd->LoadAd(platform::AdRequest::Builder().Build());
}

void InterstitialAds::ShowInterstitialAd() {
  if (!MyinterstitialAd) return;
  // A press that finds nothing loaded only starts a load, so it takes a later press to show the
  // ad.
  if (MyinterstitialAd->IsLoaded()) MyinterstitialAd->Show();
  else LoadInterstitialAd();
}

}  // namespace game
