/*
 * The ad service calls back into HandleShowResult with the video's result, and a finished one is
 * paid and saved there. Skipped and failed videos stop at LogAdResult, so they are logged but
 * change no money.
 */
#include "game/ads/rewarded_video_ads.h"

#include "game/ads/ad_result_lines.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/kit/video_ads.h"

namespace game {

void RewardedVideoAds::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ShowRewardedAd", &RewardedVideoAds::ShowRewardedAd);
}

void RewardedVideoAds::ShowRewardedAd() {
  if (!platform::Advertisement::IsReady(kRewardedPlacement)) return;
  // Captured by value in the callback; if the component is gone when the result comes, the test
  // fails and nothing is paid.
  platform::Ref<RewardedVideoAds> self(this);
  platform::Advertisement::Show(kRewardedPlacement, platform::ShowOptions{self, [self](platform::ShowResult r) {
                                                                            if (self) self->HandleShowResult(r);
                                                                          }});
}

void RewardedVideoAds::HandleShowResult(platform::ShowResult result) {
  if (!LogAdResult(result)) return;
  // Capped by AddMoney: 2147483400 + 500 ends at 2147483647.
  Variables::playerMoney = AddMoney(Variables::playerMoney, kReward);
  SavedVariables::SaveVariables();
}

}  // namespace game
