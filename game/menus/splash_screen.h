#pragma once
// The splash scene's one component: two texts fade in over 1 s, stay, fade out over 1 s, and then
// the level-select package is asked for the main menu.
//
// Timeline from the first frame: both texts at alpha 0, fade-in starts; after `fadingTime` the
// fade-out starts (replacing the fade-in if it is still running); 1 s later "MainMenu" is requested.
// All on scaled time.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace game {

class SplashScreen : public platform::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1.0f;       // each fade
  static constexpr float kWaitAfterFadeOut = 1.0f;  // before the main menu is requested
  static constexpr const char* kNextLevel = "MainMenu";

  platform::Ref<platform::Text> splashText;   // may be empty: skipped with a warning
  platform::Ref<platform::Text> splashText1;  // may be empty: skipped with a warning
  float fadingTime = 3.0f;                    // seconds from the start of the fade-in to the start of the fade-out

  void Start() override;

  // Cross-fade both texts to alpha 1 (FadeIn) or 0 (FadeOut) over 1 s of scaled time.
  void FadeIn();
  void FadeOut();

 private:
  platform::Routine Run();
  void FadeTo(float alpha, float duration);
};

}  // namespace game
