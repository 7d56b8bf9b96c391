/*
 * Draws everything from one shared generator, seeded with 1 until InitState is called, so results
 * depend on the seed and on the order of earlier calls. The sphere and circle methods retry until
 * a point fits, so they use up a varying number of draws.
 */
#include "platform/core/random.h"

#include <cmath>
#include <random>

#include "platform/math/mathf.h"

namespace platform {

namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(1u);
  return gen;
}
// Uniform in [0, 1], both ends included.
float Closed01() { return static_cast<float>(static_cast<double>(Gen()()) / static_cast<double>(std::mt19937::max())); }
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int min, int max) {
  // Returns without a draw, so the generator does not advance.
  if (min == max) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  if (min < max) return std::uniform_int_distribution<int>(min, max - 1)(Gen());
  // Reversed bounds: (max, min], mirroring the half-open rule.
  return std::uniform_int_distribution<int>(max + 1, min)(Gen());
}

float Random::Range(float a, float b) {
  float t = Closed01();
  float r = a + (b - a) * t;
  float lo = std::fmin(a, b), hi = std::fmax(a, b);
  // Rounding in the interpolation could land just past a bound.
  return Mathf::Clamp(r, lo, hi);
}

float Random::value() { return Closed01(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Dropping the cube's corners keeps the points evenly spread over the ball.
    if (Vec3::SqrMagnitude(p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    // Points very near the centre are redrawn, as their direction is imprecise.
    if (Vec3::SqrMagnitude(p) > 1e-4f) return Vec3::Normalize(p);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Quaternion Random::rotation() { return Quat::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)); }

}  // namespace platform
