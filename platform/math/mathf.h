#pragma once
// Scalar helpers with the usual engine behaviour (degrees, clamped interpolation).

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // t is clamped to [0, 1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // Shortest signed difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target);
  // Interpolates between angles in degrees along the shortest way; t clamped.
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  // Critically damped spring towards target; velocity is carried by the caller.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity);
  // Halves round to the even integer. The whole-number forms saturate at the int range; NaN gives 0.
  static int RoundToInt(float v);
  static float Round(float v) { return std::nearbyint(v); }
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  static int SaturateToInt(double v);
  static bool Approximately(float a, float b);
};

}  // namespace platform
