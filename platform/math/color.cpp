/*
 * Blends each channel, alpha included; black to white at 0.25 gives 0.25 grey, opaque.
 */
#include "platform/math/color.h"

#include "platform/math/mathf.h"

namespace platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform
