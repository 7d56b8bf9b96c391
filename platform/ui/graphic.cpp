/*
 * Computes the fade alpha on demand: each read goes through Settle, which derives it from the
 * clock and closes a finished fade. That is why const getters change mutable fields.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/math/mathf.h"

namespace platform {

namespace {
double Now(bool unscaled) { return unscaled ? detail::UnscaledNow() : detail::ScaledNow(); }
}  // namespace

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
    SetAlpha(alpha);
    return;
  }
  // Evaluated before the assignment, so GetAlpha() still settles the old fade.
  fade_ = Fade{true, GetAlpha(), alpha, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::SetAlpha(float alpha) {
  fade_.active = false;
  alpha_ = alpha;
}

void Graphic::Settle() const {
  if (!fade_.active) return;
  const double t = (Now(fade_.unscaled) - fade_.start) / fade_.duration;
  // The small tolerance ends a fade whose time falls just short through rounding.
  if (t >= 1.0 - 1e-9) {
    alpha_ = fade_.to;
    fade_.active = false;
    return;
  }
  // From 1 to 0 over 2 seconds, a read after 0.5 gives t = 0.25 and alpha 0.75.
  alpha_ = Mathf::LerpUnclamped(fade_.from, fade_.to, static_cast<float>(t < 0.0 ? 0.0 : t));
}

float Graphic::GetAlpha() const {
  Settle();
  return alpha_;
}

bool Graphic::isFading() const {
  Settle();
  return fade_.active;
}

Color Graphic::displayedColor() const {
  Color c = color;
  c.a *= GetAlpha();
  return c;
}

}  // namespace platform
