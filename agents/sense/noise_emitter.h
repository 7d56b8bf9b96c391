#pragma once
// A stand-alone noise source: pulses on a timer (an alarm, a machine) or once on demand (an impact)
// and alerts the awareness of every agent of the listed factions within reach.

#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace platform {
class Transform;
}

namespace vandrel {

class NoiseEmitter : public Base, public NoiseSource {
 public:
  bool sendNoise = true;           // may pulse; when off, a pulse stops the timer instead
  bool autoStart = true;           // start the timer at the first run
  float sendNoiseInterval = 2.0f;  // seconds between pulses, and before the first
  // World units. The sweep runs along the emitter's up axis without end, so everything within this
  // distance of the half-line above the emitter is reached too.
  float noiseDistance = 3.0f;
  std::vector<std::string> alertFactions;  // factions alerted; an entry listed twice alerts twice

  void BindCalls(platform::CallTable& table) override;
  void Awake() override;
  void Start() override;

  // Starts the "EmitNoise" timer unless it runs already or `sendNoise` is off.
  void StartSendingNoise();
  // Stops the timer; a later StartSendingNoise starts it again.
  void StopSendingNoise();
  // One pulse; also called directly for a single pulse.
  void EmitNoise() override;

  bool isSending() const { return isSending_; }

 public:
  void CheckAuthoredSettings() override;

 private:
  platform::Ref<platform::Transform> cachedTransform_;  // taken at the first run; origin of every pulse
  bool isSending_ = false;                              // the timer is running
  std::vector<platform::RaycastHit> hitBuffer_;         // scratch of one pulse, empty between pulses

 protected:
  void OnModuleDisable() override;
};

}  // namespace vandrel
