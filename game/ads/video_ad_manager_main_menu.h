#pragma once
// Shows one plain video 2 s after the main menu opens, once per instance (each visit of the menu).

#include "platform/core/behaviour.h"

namespace game {

class VideoAdManager_MainMenu : public platform::Behaviour {
 public:
  static constexpr float kDelay = 2.0f;  // seconds, scaled

  bool hasShownAdOneTime = false;  // not stored: each new instance tries once

  // The same steps as VideoAdManager::showVideoAd; run by its own scheduled call.
  void showVideoAd();

  void BindCalls(platform::CallTable& table) override;
  void Update() override;
};

}  // namespace game
