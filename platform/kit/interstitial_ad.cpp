/*
 * Imitates an interstitial service: LoadAd posts a delayed callback that settles whether the ad is
 * loaded, and Show uses up that load and records the unit id. The initialised flag, app id and
 * shown record are shared by the whole process.
 */
#include "platform/kit/interstitial_ad.h"

#include "platform/kit/ad_settings.h"
#include "platform/kit/kit_services.h"

namespace platform {

namespace {

struct MobileAdsState {
  bool initialized = false;
  std::string appId;
  std::vector<std::string> shown;
};

MobileAdsState& Ads() {
  static MobileAdsState* s = new MobileAdsState();
  return *s;
}

}  // namespace

void MobileAds::Initialize(std::string_view appId) {
  Ads().initialized = true;
  Ads().appId = appId;
}
bool MobileAds::initialized() { return Ads().initialized; }
const std::string& MobileAds::appId() { return Ads().appId; }
void MobileAds::Reset() {
  Ads().initialized = false;
  Ads().appId.clear();
}

struct InterstitialAd::State {
  bool loading = false;
  bool loaded = false;
};

InterstitialAd::InterstitialAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), state_(std::make_shared<InterstitialAd::State>()) {}

InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest& request) {
  (void)request;
  // Repeat calls are ignored while a load is pending or ready; a load that did not fill clears
  // both flags, so it can be asked for again.
  if (state_->loading || state_->loaded) return;
  state_->loading = true;
  std::weak_ptr<InterstitialAd::State> weak = state_;
  // Read now, so changing the setting during the delay affects only later loads.
  const bool fills = AdSettings::interstitialFills;
  detail::PostKitCallback(AdSettings::interstitialLoadSeconds, [weak, fills] {
    // The interstitial may have been dropped with its component meanwhile.
    if (auto s = weak.lock()) {
      s->loading = false;
      s->loaded = fills;
    }
  });
}

bool InterstitialAd::IsLoaded() const { return state_->loaded; }

void InterstitialAd::Show() {
  if (!state_->loaded) return;
  // One load allows one show; the next needs a new LoadAd.
  state_->loaded = false;
  Ads().shown.push_back(adUnitId_);
}

const std::vector<std::string>& InterstitialAd::shown() { return Ads().shown; }
void InterstitialAd::ResetRecord() { Ads().shown.clear(); }

}  // namespace platform
