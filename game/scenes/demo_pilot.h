#pragma once
// Plays a demonstration scene by itself for the headless runner: timed steps on unscaled time (so
// they run while a demo window holds the scene still), and a walk of one object toward a point.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class Transform;
}

namespace game {

class DemoPilot : public platform::Behaviour {
 public:
  struct Step {
    float at = 0.0f;  // unscaled seconds after the pilot's first frame
    std::function<void()> run;
  };

  std::vector<Step> steps;                    // sorted by time at the first frame
  platform::Ref<platform::Transform> walker;  // may be empty: no walk
  platform::Vector3 walkTo{0.0f};
  float walkFrom = 0.0f;   // unscaled seconds; the walk starts then
  float walkSpeed = 2.0f;  // world units per unscaled second

  void Start() override;
  void Update() override;

  // Presses the labelled button, or logs that the screen offers none.
  static void Press(const std::string& label);
  // Holds a key for one frame and lets it go in the next.
  void Tap(float at, platform::KeyCode key);

 private:
  float started_ = 0.0f;
  size_t next_ = 0;
};

}  // namespace game
