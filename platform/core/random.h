#pragma once
// The one seedable random source.

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

struct Random {
  static void InitState(uint32_t seed);
  // Half-open: min <= result < max; min when max <= min.
  static int Range(int min, int max);
  // Closed: between a and b, both included, also when a > b.
  static float Range(float a, float b);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
};

}  // namespace platform
