#pragma once
// Starts the video-ad service when it first runs, unless it already runs.

#include <string>

#include "platform/core/behaviour.h"

namespace game {

class VideoAdsInitialization : public platform::Behaviour {
 public:
  std::string Initialization_ID;  // game id; empty: the ad settings' id

  void Start() override;
};

}  // namespace game
