#pragma once
// The splash scene, "Splash": two texts that fade in and out before the main menu is loaded.

namespace game {

class SplashScreen;

struct SplashScene {
  static constexpr const char* kName = "Splash";
  // Builds the splash's texts and its SplashScreen into the active scene; returns the component.
  static SplashScreen* Build(float fadingTime = 3.0f);
};

}  // namespace game
