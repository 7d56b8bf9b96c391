/*
 * Builds, blends and measures rotations held as quaternions. Degenerate input, such as a zero axis
 * or a quaternion of almost no length, falls back to the identity instead of dividing by zero.
 * Slerp and Lerp renormalise their results, and RotateTowards turns a limit in degrees into a
 * Slerp fraction.
 */
#include "platform/math/quaternion.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace platform {
namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalize(axis);
  if (n == Vec3::zero) return identity;
  // A quaternion holds half the angle: 90 degrees about up gives w = y = 0.707.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(float x, float y, float z) {
  // Z first, then X, then Y (all about world-fixed axes of the parent frame).
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would break the
  // [0, 360) range.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = Normalize(qIn);
  // Rotation matrix of R = Ry * Rx * Rz; m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];  // row 1, column 2 is -sin(x)
  // Rounding can push the sine just past 1, where asin gives NaN.
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of x (0.9999 is about 89.2) both atan2 arguments below shrink towards zero and
  // y and z can't be told apart.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all of the remaining rotation into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalize(forward);
  if (f == Vec3::zero) return identity;
  Vector3 r = Vec3::Normalize(Vec3::Cross(up, f));
  if (r == Vec3::zero) {
    // Up parallel to forward: pick any perpendicular right.
    r = Vec3::Normalize(Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f));
    r = Vec3::Normalize(Vec3::Cross(Vec3::Cross(f, r), f));
    if (r == Vec3::zero) r = Vec3::right;
  }
  // Up is rebuilt from the other two axes, so the columns stay perpendicular even when the given
  // up leans towards forward.
  Vector3 u = Vec3::Cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return Normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  if (a == Vec3::zero || b == Vec3::zero) return identity;
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return identity;
  if (d < -0.999999f) {
    // Opposite directions have a vanishing cross product, so a half turn about any perpendicular
    // serves; up steps in when the vector lies along x.
    Vector3 axis = Vec3::Cross(Vec3::right, a);
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vec3::Cross(a, b);
  // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
  // degrees, w = 1 / sqrt(2) = cos 45.
  return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Normalize(const Quaternion& q) {
  float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (len < 1e-12f) return identity;
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

float Dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value.
  float d = std::fabs(Dot(Normalize(a), Normalize(b)));
  if (d > 0.999999f) return 0.0f;
  return std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return Normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping the sign keeps the blend on the shorter arc.
  Quaternion bb = Dot(a, b) < 0.0f ? -b : b;
  return Normalize(
      Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Angle reports exactly 0 below about 0.16 degrees, so this both snaps to the goal and guards
  // the division.
  if (angle == 0.0f) return to;
  return Slerp(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

}  // namespace Quat
}  // namespace platform
