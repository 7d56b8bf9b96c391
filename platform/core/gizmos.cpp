/*
 * Keeps drawn shapes in one process-wide list that grows only while recording is on. The draw
 * calls go through Record, which stamps the current Gizmos::color on the shape. Switching
 * recording off keeps the list, and Clear empties it without touching the switch.
 */
#include "platform/core/gizmos.h"

namespace platform {

namespace {
struct GizmoState {
  bool recording = false;
  std::vector<GizmoShape> shapes;
};
GizmoState& State() {
  // Never deleted, so it can still be used while static objects are destroyed at exit.
  static GizmoState* s = new GizmoState();
  return *s;
}
void Record(const char* kind, const Vector3& a, const Vector3& b, float radius) {
  if (!State().recording) return;
  State().shapes.push_back(GizmoShape{kind, a, b, radius, Gizmos::color});
}
}  // namespace

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { Record("line", from, to, 0.0f); }
void Gizmos::DrawRay(const Vector3& from, const Vector3& d) { Record("ray", from, d, 0.0f); }
void Gizmos::DrawCube(const Vector3& c, const Vector3& size) { Record("cube", c, size, 0.0f); }
void Gizmos::DrawWireCube(const Vector3& c, const Vector3& size) { Record("wirecube", c, size, 0.0f); }
void Gizmos::DrawSphere(const Vector3& c, float r) { Record("sphere", c, Vector3(0.0f), r); }
void Gizmos::DrawWireSphere(const Vector3& c, float r) { Record("wiresphere", c, Vector3(0.0f), r); }
void Gizmos::SetRecording(bool on) { State().recording = on; }
const std::vector<GizmoShape>& Gizmos::Recorded() { return State().shapes; }
void Gizmos::Clear() { State().shapes.clear(); }

}  // namespace platform
