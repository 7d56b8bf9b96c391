#pragma once
// The interstitial-ad stand-in: initialise the service with an application id, create an interstitial
// for an ad-unit id, build a default request, load it, ask whether it is loaded, show it.
//
// A load completes on the game thread in a later frame (AdSettings); a load that completes after its
// interstitial was dropped is discarded. Shows are recorded for tests and the runner.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MobileAds {
  static void Initialize(std::string_view appId);
  static bool initialized();
  static const std::string& appId();
  static void Reset();
};

struct AdRequest {
  class Builder {
   public:
    AdRequest Build() const { return AdRequest{}; }
  };
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  // Starts a load; a load already in flight is kept.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows a loaded interstitial (it is spent); shows nothing otherwise.
  void Show();

  // Every show so far, by ad-unit id.
  static const std::vector<std::string>& shown();
  static void ResetRecord();

 private:
  struct State;
  std::string adUnitId_;
  std::shared_ptr<State> state_;
};

}  // namespace platform
