#pragma once
// Shows the plain video ad at the game's fixed points (the won and lost menus, the player's death).

#include <string_view>

#include "platform/core/behaviour.h"

namespace game {

class VideoAdManager : public platform::Behaviour {
 public:
  static constexpr std::string_view kPlacement = "video";
  static constexpr std::string_view kShowingLine = "Showing video ad";

  // If the service reports its default placement ready, shows "video" and logs that it does;
  // otherwise does nothing.
  static void showVideoAd();
};

}  // namespace game
