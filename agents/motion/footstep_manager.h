#pragma once
// Footstep sounds while the agent walks: each step schedules the next after an interval picked from
// speed bands (or a fixed custom interval), and can also play a named effect.
//
// Cost: a few flag tests per physics step; one band scan per step sounded.

#include <memory>
#include <string>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace vandrel {

class PerformanceCache;

class FootstepManager : public Base {
 public:
  enum class FootstepPlayMode { Sequence = 0, Random = 1 };
  // A band matches a speed s when minSpeed <= s < maxSpeed.
  struct PlaySpeedRules {
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float footStepInterval = 0.0f;  // seconds between steps in this band
  };

  std::vector<std::shared_ptr<platform::AudioClip>> defaultFootstepClips;  // may be empty: silent steps
  FootstepPlayMode playMode = FootstepPlayMode::Sequence;
  std::vector<PlaySpeedRules> playSpeedRules;  // searched in order; empty: footsteps off
  float spatialBlend = 1.0f;
  float baseVolume = 0.8f;
  std::string onStepPlayEffectName;  // played at every step; empty: none

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void FixedUpdate() override;

  // One step ("PlayFootstep").
  void PlayFootstep();
  // Cancels every scheduled call and ends the chain.
  void StopPlay();
  // Steps at the custom interval from now on; starts a step of its own.
  void StartCustomPlay();
  void StopCustomPlay();
  void SetCustomInterval(float seconds) { customInterval_ = seconds; }

  platform::AudioSource* footstepAudio() const { return footstepAudio_.get(); }

 private:
  float GetFootstepInterval() const;
  bool Walking() const;
  // A zero or negative (or unusable) interval waits one frame rather than firing in a loop.
  void ScheduleStep(float seconds);

  platform::Ref<PerformanceCache> performanceCache_;
  platform::Ref<platform::AudioSource> footstepAudio_;
  size_t sequenceIndex_ = 0;
  bool stepScheduled_ = false;
  bool customPlay_ = false;
  float customInterval_ = 0.5f;
};

}  // namespace vandrel
