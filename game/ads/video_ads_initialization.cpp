/*
 * Fills in a missing game id before checking whether the service still needs starting, so an
 * authored id takes precedence.
 */
#include "game/ads/video_ads_initialization.h"

#include "platform/kit/ad_settings.h"
#include "platform/kit/video_ads.h"

namespace game {

void VideoAdsInitialization::Start() {
  if (Initialization_ID.empty()) Initialization_ID = platform::AdSettings::videoGameId;
  if (!platform::Advertisement::isInitialized()) platform::Advertisement::Initialize(Initialization_ID);
}

}  // namespace game
