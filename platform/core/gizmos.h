#pragma once
// Editor guides. A running game draws none; tests may switch recording on and read the shapes.

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

struct GizmoShape {
  std::string kind;  // "line", "ray", "cube", "wirecube", "sphere", "wiresphere"
  Vector3 a{0.0f};
  Vector3 b{0.0f};  // line end, ray direction or cube size
  float radius = 0.0f;
  Color color;
};

struct Gizmos {
  static inline Color color = Color::white();
  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawRay(const Vector3& from, const Vector3& direction);
  static void DrawCube(const Vector3& center, const Vector3& size);
  static void DrawWireCube(const Vector3& center, const Vector3& size);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawWireSphere(const Vector3& center, float radius);

  static void SetRecording(bool on);
  static const std::vector<GizmoShape>& Recorded();
  static void Clear();
};

}  // namespace platform
