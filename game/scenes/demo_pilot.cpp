/*
 * Runs timed steps through a cursor that only moves forward, then moves the walker, both on one
 * clock that starts at zero in Start. Steps are sorted once, there, so queue them before the first
 * frame.
 */
#include "game/scenes/demo_pilot.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_query.h"

namespace game {

namespace {
constexpr float kKeyHold = 0.1f;  // unscaled seconds a tapped key stays down
}  // namespace

void DemoPilot::Start() {
  started_ = platform::Time::unscaledTime;
  // A stable sort keeps steps with equal times in the order they were added.
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
}

void DemoPilot::Update() {
  const float now = platform::Time::unscaledTime - started_;
  // A long frame catches up: going from 0.4 to 1.2 runs steps due at 0.5 and 1.0, in that order.
  while (next_ < steps.size() && steps[next_].at <= now) {
    const std::function<void()>& run = steps[next_++].run;
    if (run) run();
  }
  if (!walker || now < walkFrom) return;
  const platform::Vector3 p = walker->position();
  walker->SetPosition(platform::Vec3::MoveTowards(p, walkTo, walkSpeed * platform::Time::unscaledDeltaTime));
}

void DemoPilot::Press(const std::string& label) {
  if (!platform::UIQuery::Press(label)) platform::Debug::Log("[demo] no button \"" + label + "\" to press");
}

void DemoPilot::Tap(float at, platform::KeyCode code) {
  steps.push_back({at, [code] { platform::Input::SetKey(code, true); }});
  steps.push_back({at + kKeyHold, [code] { platform::Input::SetKey(code, false); }});
}

}  // namespace game
