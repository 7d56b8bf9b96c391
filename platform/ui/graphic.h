#pragma once
// Base of the drawn UI widgets (texts, images): a colour and a fade alpha.
//
// The fade alpha multiplies the colour's alpha. CrossFadeAlpha moves it over scaled time (or
// unscaled time with ignoreTimeScale); a new fade replaces the one in flight, starting from wherever
// that one had got to. The value is computed from the clock when read, so it needs no per-frame work.

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace platform {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Fades to `alpha` over `duration` seconds. A duration of 0 or less, or an inactive object, sets
  // it at once.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Sets the fade alpha at once, ending a fade in flight.
  void SetAlpha(float alpha);
  float GetAlpha() const;
  bool isFading() const;
  // The colour as shown: its alpha times the fade alpha.
  Color displayedColor() const;

 private:
  struct Fade {
    bool active = false;
    float from = 1.0f;
    float to = 1.0f;
    double start = 0.0;
    float duration = 0.0f;
    bool unscaled = false;
  };
  void Settle() const;

  mutable float alpha_ = 1.0f;
  mutable Fade fade_;
};

}  // namespace platform
