/*
 * Builds 4x4 transforms and applies them: a point enters with w = 1 so that translation counts, a
 * direction with w = 0 so that it does not.
 */
#include "platform/math/matrix.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/mathf.h"

namespace platform {
namespace Mat4 {

Matrix4x4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
  Matrix4x4 m = glm::mat4_cast(r);
  // Scaling the columns equals rotation times scale, so the scale acts first, along the unrotated
  // axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p, 1.0f);
  return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  glm::vec4 v = m * glm::vec4(p, 1.0f);
  if (v.w != 0.0f) return Vector3(v) / v.w;
  return Vector3(v);
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) { return Vector3(m * glm::vec4(p, 1.0f)); }
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * glm::vec4(v, 0.0f)); }

Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  return glm::perspectiveLH_NO(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar);
}

Matrix4x4 Ortho(float l, float r, float b, float t, float n, float f) { return glm::orthoLH_NO(l, r, b, t, n, f); }

}  // namespace Mat4
}  // namespace platform
