/*
 * Keeps a chain of delayed PlayFootstep calls going while the agent walks on the ground.
 * FixedUpdate starts the chain, and each step sounds a clip and then either schedules its
 * successor or lets the chain end. stepScheduled_ marks a running chain, so that FixedUpdate does
 * not start a second one beside it.
 */
#include "agents/motion/footstep_manager.h"

#include "agents/core/log.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace vandrel {

namespace {
constexpr float kFallbackInterval = 0.5f;  // seconds, for a speed outside every band
}

void FootstepManager::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("PlayFootstep", &FootstepManager::PlayFootstep);
}

void FootstepManager::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  footstepAudio_ = gameObject().AddComponent<platform::AudioSource>();
  if (playSpeedRules.empty()) {
    LogWarning("Footstep Manager", "You have no Play Speed Rules set up! Disabling footsteps...");
    SetEnabled(false);
  }
  if (footstepAudio_) {
    footstepAudio_->volume = baseVolume;
    footstepAudio_->spatialBlend = spatialBlend;
  }
}

bool FootstepManager::Walking() const {
  const PerformanceCache* pc = performanceCache_.get();
  const AgentSenses* senses = pc ? pc->senses() : nullptr;
  if (!pc || !pc->moveMod || !senses) return false;
  return pc->moveMod->isMoving && !senses->IsInAir();
}

void FootstepManager::FixedUpdate() {
  if (stepScheduled_ || !Walking()) return;
  stepScheduled_ = true;
  ScheduleStep(GetFootstepInterval());
}

// The first matching band wins. With bands 0 to 2 and 3 to 6, a speed of 2.5 falls in the gap and
// gives 0.5 seconds. Without a movement controller the speed counts as 0.
float FootstepManager::GetFootstepInterval() const {
  const PerformanceCache* pc = performanceCache_.get();
  const float speed = pc && pc->moveMod ? pc->moveMod->speed : 0.0f;
  for (const PlaySpeedRules& band : playSpeedRules)
    if (band.minSpeed <= speed && speed < band.maxSpeed) return band.footStepInterval;
  return kFallbackInterval;
}

void FootstepManager::ScheduleStep(float seconds) { Invoke("PlayFootstep", seconds > 0.0f ? seconds : 0.0f); }

void FootstepManager::PlayFootstep() {
  // Playing the effect may destroy this module, so the reference is tested before any member is
  // touched again.
  platform::Ref<FootstepManager> self(this);
  if (PerformanceCache* pc = performanceCache_.get()) pc->PlayEffect(onStepPlayEffectName);
  if (!self) return;
  if (!defaultFootstepClips.empty() && footstepAudio_) {
    size_t index = 0;
    if (playMode == FootstepPlayMode::Random) {
      index = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(defaultFootstepClips.size())));
    } else {
      if (sequenceIndex_ >= defaultFootstepClips.size()) sequenceIndex_ = 0;  // the list shrank
      index = sequenceIndex_;
      // With three clips the index runs 0, 1, 2, 0.
      sequenceIndex_ = (sequenceIndex_ + 1) % defaultFootstepClips.size();
    }
    footstepAudio_->clip = defaultFootstepClips[index];
    footstepAudio_->Play();
  }
  if (Walking()) {
    ScheduleStep(customPlay_ ? customInterval_ : GetFootstepInterval());
  } else {
    // Lets FixedUpdate start a new chain once the agent walks again.
    stepScheduled_ = false;
  }
}

// customPlay_ keeps its value, so steps of a later chain still follow the custom interval.
void FootstepManager::StopPlay() {
  CancelInvoke();
  stepScheduled_ = false;
}

void FootstepManager::StartCustomPlay() {
  customPlay_ = true;
  ScheduleStep(customInterval_);
}

// Cancelling drops the step already timed by the custom interval; if the agent is walking,
// FixedUpdate then starts again from the speed bands.
void FootstepManager::StopCustomPlay() {
  customPlay_ = false;
  CancelInvoke();
  stepScheduled_ = false;
}

}  // namespace vandrel
