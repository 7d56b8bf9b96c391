#pragma once
// 4x4 matrices (column-major, as glm stores them) acting on column vectors.

#include <glm/glm.hpp>

#include "platform/math/quaternion.h"

namespace platform {

using Matrix4x4 = glm::mat4;

namespace Mat4 {
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);  // with the projective divide
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);
// Left-handed perspective projection (fov in degrees) mapping depth to [-1, 1].
Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
}  // namespace Mat4

}  // namespace platform
