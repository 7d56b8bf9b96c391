#pragma once
// A rewarded video that pays 500 money once it has been watched to the end. The reward is saved at
// once, so that a load before the next save cannot take it back.

#include "platform/core/behaviour.h"
#include "platform/kit/ad_settings.h"

namespace game {

class RewardedVideoAds : public platform::Behaviour {
 public:
  static constexpr int kReward = 500;

  // Shows "rewardedVideo" with this component's result handling if it is ready; otherwise nothing.
  void ShowRewardedAd();
  // Logs the result's line; a finished video adds 500 to `playerMoney` and saves.
  void HandleShowResult(platform::ShowResult result);

  void BindCalls(platform::CallTable& table) override;
};

}  // namespace game
