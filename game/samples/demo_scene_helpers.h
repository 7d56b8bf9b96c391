#pragma once
// The info window of a demonstration scene: opened shortly after the scene starts, pausing it (time
// scale 0) until CloseInfoWindow restores the time scale it found.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class DemoSceneHelpers : public platform::Behaviour {
 public:
  static constexpr float kOpenDelay = 0.1f;  // seconds of scaled time before the window opens

  platform::Ref<platform::GameObject> infoWindow;  // may be empty
  float originalTS = 1.0f;                         // time scale restored on closing

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  void ShowInfoWindow();
  void CloseInfoWindow();

 private:
  void GetTimeScale();
};

}  // namespace game
