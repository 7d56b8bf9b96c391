#pragma once
// A rewarded video that doubles the money gained in the mission once watched to the end. The extra
// amount is paid: it is added to `playerMoney` as well as to `playerMoneyGained`, and saved, so the
// doubled figure on the end menu is money the player has.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/kit/ad_settings.h"

namespace game {

class DoubleRewardedVideoAds : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> DoubleMoneyButton;  // hidden after a finished video; may be empty

  // Shows "rewardedVideo" with this component's result handling if it is ready; otherwise nothing.
  void Show2xRewardedAd();
  // Logs the result's line; a finished video doubles the money gained, pays it and hides the button.
  void HandleShowResult(platform::ShowResult result);

  void BindCalls(platform::CallTable& table) override;
};

}  // namespace game
