#pragma once
// Rotations. Euler angles are degrees applied in Z, X, Y order, as the engine's transforms use them.

#include <glm/gtc/quaternion.hpp>

#include "platform/math/vector.h"

namespace platform {

using Quaternion = glm::quat;

namespace Quat {

inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& eulerDegrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible. A zero
// forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped, normalised
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Vector3 Rotate(const Quaternion& q, const Vector3& v);

}  // namespace Quat

}  // namespace platform
