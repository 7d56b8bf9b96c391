#include "game/scenes/door.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

namespace {
constexpr float kRise = 0.5f;           // world units the door rises
constexpr float kSmoothTime = 0.6f;     // seconds of the critically damped slide
constexpr float kStopDistance = 0.03f;  // the slide ends this close to the open position
}  // namespace

void Door::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Open", &Door::Open);
}

void Door::Start() { upPosition = transform().localPosition() + platform::Vector3(0.0f, kRise, 0.0f); }

void Door::Update() {
  if (!canOpen_) return;
  platform::Transform& t = transform();
  t.SetLocalPosition(
      platform::Vec3::SmoothDamp(t.localPosition(), upPosition, velocity_, kSmoothTime, platform::Time::deltaTime));
  if (platform::Vec3::Distance(t.localPosition(), upPosition) <= kStopDistance) canOpen_ = false;
}

}  // namespace game
