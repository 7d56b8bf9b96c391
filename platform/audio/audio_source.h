#pragma once
// Plays clips. Headless: plays are recorded where tests can read them.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace platform {

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;  // may be empty
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;
  bool playOnAwake = true;
  bool mute = false;

  void Play();  // restarts
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);  // overlaps
  void Stop();
  void Pause();
  bool isPlaying() const;
};

}  // namespace platform
