#pragma once
// Loads an interstitial when it first runs and shows it when asked (a control bound in the scene).

#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/kit/interstitial_ad.h"

namespace game {

class InterstitialAds : public platform::Behaviour {
 public:
  std::string InterstitialAsID;                                // ad-unit id; empty: the ad settings' id
  std::shared_ptr<platform::InterstitialAd> MyinterstitialAd;  // created when the component first runs

  // Builds a default request and asks the interstitial to load it.
  void LoadInterstitialAd();
  // Shows the interstitial if it is loaded; otherwise starts a new load and shows nothing.
  void ShowInterstitialAd();

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
};

}  // namespace game
