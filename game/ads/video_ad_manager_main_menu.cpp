/*
 * The first Update schedules one delayed call, which passes on to VideoAdManager.
 */
#include "game/ads/video_ad_manager_main_menu.h"

#include "game/ads/video_ad_manager.h"

namespace game {

void VideoAdManager_MainMenu::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("showVideoAd", &VideoAdManager_MainMenu::showVideoAd);
}

void VideoAdManager_MainMenu::Update() {
  if (hasShownAdOneTime) return;
  // Set when the call is scheduled, not when an ad shows: if none is ready after the delay, this
  // instance does not try again.
  hasShownAdOneTime = true;
  Invoke("showVideoAd", kDelay);
}

void VideoAdManager_MainMenu::showVideoAd() { VideoAdManager::showVideoAd(); }

}  // namespace game
