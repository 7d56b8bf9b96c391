#include "game/ads/video_ad_manager.h"

#include "platform/core/debug.h"
#include "platform/kit/video_ads.h"

namespace game {

void VideoAdManager::showVideoAd() {
  // Readiness is asked of the default placement, then "video" is shown.
  if (!platform::Advertisement::IsReady()) return;
  platform::Advertisement::Show(kPlacement);
  platform::Debug::Log(kShowingLine);
}

}  // namespace game
