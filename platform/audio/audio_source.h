#pragma once
// Plays clips. Headless: plays are recorded where tests can read them, and the playhead advances on
// unscaled time (times its pitch), so a clip ends after its length as it would when heard.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class AudioSource;

// One recorded start of a sound.
struct AudioPlayRecord {
  Ref<AudioSource> source;
  std::string sourceName;  // the source's object, kept for reading after it is gone
  std::string clip;
  float volume = 1.0f;  // the source's volume, times the volume scale of a one-shot
  float pitch = 1.0f;
  float spatialBlend = 0.0f;
  bool loop = false;
  bool oneShot = false;
  bool muted = false;  // the source was muted: recorded, not heard
  int frame = 0;
  float time = 0.0f;  // scaled game time of the start
};

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy takes the authored settings only; it starts silent.
  AudioSource(const AudioSource& other)
      : Behaviour(other),
        clip(other.clip),
        volume(other.volume),
        pitch(other.pitch),
        loop(other.loop),
        spatialBlend(other.spatialBlend),
        playOnAwake(other.playOnAwake),
        mute(other.mute) {}

  std::shared_ptr<AudioClip> clip;  // may be empty
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;
  bool playOnAwake = true;
  bool mute = false;

  // Starts the clip from the beginning, cutting off the clip this source was playing. Nothing
  // without a clip; a warning on a disabled source or inactive object.
  void Play();  // restarts
  // Plays a clip over whatever this source is playing; every one-shot runs to its own end.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);  // overlaps
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // The clip or a one-shot is sounding (or held by the listener's global pause).
  bool isPlaying() const;
  // Playhead of the clip in seconds.
  float time() const { return position_; }
  // Sounds now playing on this source: the clip (when playing) plus the one-shots.
  int voiceCount() const;

  void OnEnable() override;
  void OnDisable() override;
  // Engine: advances the playhead by `dt` seconds of unscaled time.
  void Advance(float dt);

  // Every start of a sound since the last ClearPlayLog (the most recent kPlayLogLimit).
  static const std::vector<AudioPlayRecord>& PlayLog();
  static void ClearPlayLog();
  static int CountPlays(const std::string& clipName);
  static constexpr size_t kPlayLogLimit = 4096;

 private:
  bool CanPlay(const char* what) const;
  void Log(const AudioClip& c, float vol, bool oneShot);

  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
  std::vector<float> oneShotsLeft_;  // seconds left of each one-shot
};

}  // namespace platform
