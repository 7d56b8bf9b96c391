/*
 * Wraps, eases and rounds single floats. The angle functions rest on Repeat, which folds a
 * difference into one turn before the shorter way round is chosen. Nothing is kept between calls,
 * so a caller of SmoothDamp must pass the same velocity variable each step.
 */
#include "platform/math/mathf.h"

namespace platform {

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor, unlike fmod, wraps negatives upwards: -30 with length 360 gives -30 + 360 = 330. The
  // clamp absorbs rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result is not wrapped: 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + d, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

int Mathf::SaturateToInt(double v) {
  // NaN fails both range tests below, and casting it or an out-of-range double to int is
  // undefined.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int Mathf::RoundToInt(float v) { return SaturateToInt(std::nearbyint(static_cast<double>(v))); }
int Mathf::FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
int Mathf::CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }

bool Mathf::Approximately(float a, float b) {
  // The Epsilon term keeps the tolerance above zero, so 0 and 0 pass the strict comparison.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace platform
