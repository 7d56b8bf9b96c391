// The brain's overhead label, drawn in the immediate-mode overlay.

#include "agents/brain/brain.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/gui.h"

namespace vandrel {

namespace {
// For a collider 2 units high the anchor sits 0.8 above the centre, 0.2 below the top.
constexpr float kAnchorLift = 0.4f;  // share of the collider's height above its centre
constexpr float kLineStep = 20.0f;   // pixels between label lines
}  // namespace

// On false the anchor is left unwritten, so the caller must not use it.
bool Brain::LabelAnchor(platform::Vector3& anchor) const {
  const platform::Collider* collider = GetComponent<platform::Collider>();
  if (!collider) return false;
  const platform::Bounds bounds = collider->bounds();
  anchor = bounds.center + platform::Vec3::up * (kAnchorLift * bounds.size().y);
  return true;
}

void Brain::OnGUI() {
  if (!multiLabelMode && labelText.empty()) return;
  if (!triggerCollider || !labelCamera) return;
  // Immediate-mode GUI code is called for several kinds of event; drawing belongs to the repaint
  // alone.
  if (platform::Event::current().type != platform::EventType::Repaint) return;
  platform::Vector3 anchor;
  if (!LabelAnchor(anchor)) return;
  const platform::Camera& camera = *labelCamera;
  const platform::Vector3 cameraPos = camera.transform().position();
  if (platform::Vec3::Distance(cameraPos, anchor) > labelMaxDistance) return;
  if (platform::Vec3::Angle(camera.transform().forward(), anchor - cameraPos) > labelMaxAngle) return;
  const platform::Vector3 screen = camera.WorldToScreenPoint(anchor);
  // A point behind the camera projects mirrored onto the screen; it has no place there.
  if (screen.z <= 0.0f) return;
  const float x = screen.x;
  // Screen points count up from the bottom, GUI rectangles down from the top: on a 1080 pixel high
  // screen, 900 becomes 180.
  const float y = static_cast<float>(platform::Screen::height) - screen.y;
  // The GUI colour is shared state; without putting it back, whatever is drawn next would take the
  // label's colour.
  const platform::Color previous = platform::GUI::color;
  platform::GUI::color = labelColor;
  if (multiLabelMode) DrawLines(x, y);
  else DrawSingle(x, y);
  platform::GUI::color = previous;
}

void Brain::DrawLines(float x, float y) const {
  const platform::GUIStyle& style = platform::GUI::skin().GetStyle(labelStyleName);
  for (size_t i = 0; i < labelLines.size(); ++i) {
    const std::string& line = labelLines[i];
    if (line.empty()) continue;  // still takes its step, so each line keeps its height
    const platform::Vector2 size = platform::GUI::CalcSize(style, line);
    const platform::Rect box{x - size.x / 2.0f, y - size.y - kLineStep * static_cast<float>(i), size.x, size.y};
    platform::GUI::Label(box, line, style);
  }
}

void Brain::DrawSingle(float x, float y) const {
  const platform::GUIStyle& style = platform::GUI::skin().GetStyle(labelStyleName);
  const platform::Vector2 size = platform::GUI::CalcSize(style, labelText);
  platform::GUI::Label(platform::Rect{x - size.x / 2.0f, y - size.y, size.x, size.y}, labelText, style);
}

}  // namespace vandrel
