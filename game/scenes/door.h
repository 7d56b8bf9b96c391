#pragma once
// A door that slides half a unit up when told to open, and stays open.

#include "platform/core/behaviour.h"
#include "platform/math/vector.h"

namespace game {

class Door : public platform::Behaviour {
 public:
  platform::Vector3 upPosition{0.0f, 0.0f, 0.0f};  // open position in the parent's space, set at start

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void Update() override;

  // Starts the slide up; reached by a named message or a binding.
  void Open() { canOpen_ = true; }
  bool isOpening() const { return canOpen_; }

 private:
  platform::Vector3 velocity_{0.0f, 0.0f, 0.0f};  // smoothing state carried between frames
  bool canOpen_ = false;
};

}  // namespace game
