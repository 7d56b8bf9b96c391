/*
 * Sends noise pulses that alert the Awareness of nearby agents, filtered by the faction on their
 * Identity. Start fetches the transform and may start the repeating timer, which then calls
 * EmitNoise by name. The isSending_ flag prevents a second timer and is cleared wherever the timer
 * ends.
 */
#include "agents/sense/noise_emitter.h"

#include "agents/core/authored_settings.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel {

namespace {
constexpr size_t kHitCapacity = 16;  // grows once for a larger crowd
}

void NoiseEmitter::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  // The timer looks the method up by this text, so it must match the name passed to
  // InvokeRepeating and CancelInvoke.
  table.Bind("EmitNoise", &NoiseEmitter::EmitNoise);
  table.Bind("StartSendingNoise", &NoiseEmitter::StartSendingNoise);
  table.Bind("StopSendingNoise", &NoiseEmitter::StopSendingNoise);
}

void NoiseEmitter::Awake() { hitBuffer_.reserve(kHitCapacity); }

void NoiseEmitter::Start() {
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  cachedTransform_ = &transform();
  if (autoStart) StartSendingNoise();
}

// Disabling cancels the timer, so it must also allow a later start.
void NoiseEmitter::OnModuleDisable() { isSending_ = false; }

void NoiseEmitter::StartSendingNoise() {
  if (!sendNoise || isSending_) return;
  // The first pulse also waits one interval: at 2 seconds, pulses come 2, 4 and 6 seconds after
  // the start.
  InvokeRepeating("EmitNoise", sendNoiseInterval, sendNoiseInterval);
  isSending_ = true;
}

void NoiseEmitter::StopSendingNoise() {
  CancelInvoke("EmitNoise");
  isSending_ = false;
}

void NoiseEmitter::EmitNoise() {
  // Until Start has run there is no transform, so a direct call before it sends nothing. Turning
  // sendNoise back on later does not revive the timer; StartSendingNoise must be called again.
  if (!sendNoise || !cachedTransform_) {
    StopSendingNoise();
    return;
  }
  const platform::Vector3 origin = cachedTransform_->position();
  platform::Physics::SphereCastNonAlloc(origin, noiseDistance, cachedTransform_->up(), hitBuffer_);
  for (const platform::RaycastHit& hit : hitBuffer_) {
    if (!hit.collider) continue;
    platform::GameObject& obj = hit.collider->gameObject();
    const Identity* identity = obj.GetComponent<Identity>();
    Awareness* awareness = obj.GetComponent<Awareness>();
    if (!identity || !awareness) continue;
    for (const std::string& faction : alertFactions)
      if (faction == identity->faction) awareness->ReceiveNoiseAlert(origin);
  }
  hitBuffer_.clear();  // scratch only: nothing raw survives the pulse
}

void NoiseEmitter::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Noise Emitter")
      .Number("sendNoiseInterval", &NoiseEmitter::sendNoiseInterval)
      .Number("noiseDistance", &NoiseEmitter::noiseDistance);
}

}  // namespace vandrel
