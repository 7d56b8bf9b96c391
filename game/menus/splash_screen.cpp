/*
 * Runs the splash as one routine that clears, shows and fades the texts before it asks for the
 * next level. The fades share FadeTo, which passes over an unset text, so the timing stays the
 * same without it.
 */
#include "game/menus/splash_screen.h"

#include "platform/core/debug.h"
#include "platform/kit/level_select.h"

namespace game {

void SplashScreen::Start() {
  // A text left unset is skipped for the whole run, so it is reported once here.
  if (!splashText) platform::Debug::LogWarning("SplashScreen on " + name() + ": splashText is not set; it is skipped");
  if (!splashText1)
    platform::Debug::LogWarning("SplashScreen on " + name() + ": splashText1 is not set; it is skipped");
  StartCoroutine(Run());
}

void SplashScreen::FadeIn() { FadeTo(1.0f, kFadeSeconds); }

void SplashScreen::FadeOut() { FadeTo(0.0f, kFadeSeconds); }

void SplashScreen::FadeTo(float alpha, float duration) {
  for (platform::Text* t : {splashText.get(), splashText1.get()})
    if (t) t->CrossFadeAlpha(alpha, duration, false);
}

platform::Routine SplashScreen::Run() {
  // Zero duration hides the texts at once, giving the fade-in its starting point.
  FadeTo(0.0f, 0.0f);
  FadeIn();
  // Counted from the start of the fade-in: 3 s means 1 s of fading and 2 s at full alpha.
  co_await platform::WaitForSeconds(fadingTime);
  FadeOut();
  co_await platform::WaitForSeconds(kWaitAfterFadeOut);
  platform::LevelSelect::LoadLevel(kNextLevel);
}

}  // namespace game
