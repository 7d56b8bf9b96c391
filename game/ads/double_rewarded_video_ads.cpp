/*
 * Show2xRewardedAd gives the ad service a callback, the callback passes the result to
 * HandleShowResult, and a finished result changes the shared money totals and then saves them.
 */
#include "game/ads/double_rewarded_video_ads.h"

#include "game/ads/ad_result_lines.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/game_object.h"
#include "platform/kit/video_ads.h"

namespace game {

void DoubleRewardedVideoAds::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Show2xRewardedAd", &DoubleRewardedVideoAds::Show2xRewardedAd);
}

void DoubleRewardedVideoAds::Show2xRewardedAd() {
  if (!platform::Advertisement::IsReady(kRewardedPlacement)) return;
  // The callback holds its own handle and tests it, so a result that arrives after this component
  // is gone is dropped.
  platform::Ref<DoubleRewardedVideoAds> self(this);
  platform::Advertisement::Show(kRewardedPlacement, platform::ShowOptions{self, [self](platform::ShowResult r) {
                                                                            if (self) self->HandleShowResult(r);
                                                                          }});
}

void DoubleRewardedVideoAds::HandleShowResult(platform::ShowResult result) {
  if (!LogAdResult(result)) return;
  // Copied before either total changes, so both grow by the same amount: with 300 gained and 1000
  // held, the totals become 600 and 1300.
  const int extra = Variables::playerMoneyGained;
  Variables::playerMoneyGained = AddMoney(Variables::playerMoneyGained, extra);
  Variables::playerMoney = AddMoney(Variables::playerMoney, extra);
  SavedVariables::SaveVariables();
  if (platform::GameObject* button = DoubleMoneyButton.get()) button->SetActive(false);
}

}  // namespace game
