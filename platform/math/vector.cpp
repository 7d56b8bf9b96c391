/*
 * Measures, blends and steps vectors of three or two floats. Where a direction is needed from a
 * vector that may be almost zero, the length is checked first and the function falls back to a
 * zero result, a plain blend or a straight step. RotateTowards turns the direction through Slerp
 * and steps the length on its own, while SmoothDamp leaves its state in the caller's velocity.
 */
#include "platform/math/vector.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {
namespace Vec3 {

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can carry the cosine past 1, where acos gives NaN.
  float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // About up, forward to right gives +90 and right to forward -90. When the cross product is
  // perpendicular to the axis the angle stays positive.
  float s = Dot(axis, Cross(from, to));
  return s < 0.0f ? -a : a;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = Magnitude(a), mb = Magnitude(b);
  if (ma < kNormalizeEpsilon || mb < kNormalizeEpsilon) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // What is left of the second direction after removing its part along the first. Together they
  // span the plane of the turn, so cosine and sine of the partial angle sweep through it.
  Vector3 rel = nb - na * dot;
  if (SqrMagnitude(rel) < 1e-12f) {
    // Opposite or equal directions: rotate around any perpendicular axis.
    Vector3 axis = std::fabs(na.x) < 0.9f ? Cross(na, right) : Cross(na, up);
    rel = Normalize(axis);
  } else {
    rel = Normalize(rel);
  }
  float mag = ma + (mb - ma) * t;
  return (na * std::cos(theta) + rel * std::sin(theta)) * mag;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float sq = SqrMagnitude(d);
  // The zero test guards the division below. A negative delta skips the snap and moves away from
  // the target: from 0 towards 10 by -1 gives -1.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
  float mc = Magnitude(current), mt = Magnitude(target);
  if (mc < kNormalizeEpsilon || mt < kNormalizeEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  float angle = Angle(current, target) * Mathf::Deg2Rad;
  // Share of the full angle allowed in this step: 15 of 60 degrees gives t = 0.25. A negative
  // limit is clamped to 0 by Slerp, so the direction holds.
  float t = angle > 0.0f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
  Vector3 dir = Normalize(Slerp(current / mc, target / mt, t));
  float mag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
  return dir * mag;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = SqrMagnitude(v);
  // SmoothDamp's default maximum speed overflows to infinity when squared here, so it limits
  // nothing.
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  float sq = SqrMagnitude(onNormal);
  if (sq < 1e-15f) return zero;
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6 /
  // 4 * 2 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
// Mirrors only when n has unit length: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
Vector3 Reflect(const Vector3& d, const Vector3& n) { return d - 2.0f * Dot(d, n) * n; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  // The spring of Mathf::SmoothDamp on the whole vector, so the maximum speed bounds its length.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  // Shifting the goal by the same limit keeps the spring's pull and its end point consistent.
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vector3 output = clampedTarget + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = zero;
  }
  return output;
}

}  // namespace Vec3

namespace Vec2 {
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
Vector2 Normalize(const Vector2& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector2(0.0f);
}
}  // namespace Vec2

}  // namespace platform
