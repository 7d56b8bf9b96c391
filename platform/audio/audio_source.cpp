/*
 * Simulates playback without making sound: each start of a sound is appended to a shared log, and
 * enabled sources sit in a shared live list. OnEnable adds a source there and OnDisable empties
 * its entry. At the end of a frame the subsystem walks the list and calls Advance, which moves the
 * clip's playhead and runs down the one-shots.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

namespace {

struct AudioState {
  std::vector<Ref<AudioSource>> live;  // enabled sources
  std::vector<AudioPlayRecord> log;
};

AudioState& A() {
  // Never deleted, so it stays usable while static objects are destroyed at exit.
  static AudioState* s = new AudioState();
  return *s;
}

class AudioSubsystem : public Subsystem {
 public:
  // After the frame's scripts: sounds started this frame are not shortened by the frame's time.
  void EndOfFrame() override {
    auto& live = A().live;
    for (size_t i = 0; i < live.size(); ++i)
      if (AudioSource* s = live[i].get()) s->Advance(Time::unscaledDeltaTime);
    std::erase_if(live, [](const Ref<AudioSource>& r) { return !r; });
  }
  void Reset() override {
    A().live.clear();
    A().log.clear();
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
  }
};

// Registered when this file is linked in, before main, so that the engine's list of subsystems never
// grows while one of its hooks is running.
const bool kRegistered = [] {
  Engine::Get().AddSubsystem(new AudioSubsystem());
  return true;
}();

}  // namespace

void AudioSource::OnEnable() {
  auto& live = A().live;
  // A second entry would advance this source twice per frame.
  if (std::find(live.begin(), live.end(), Ref<AudioSource>(this)) == live.end()) live.emplace_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // A source switched off falls silent, as its object would.
  Stop();
  // The entry is emptied, not erased, so an index walk over the list keeps its place; EndOfFrame
  // drops empty entries afterwards.
  for (auto& r : A().live)
    if (r == this) r.reset();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource: cannot ") + what + " on a disabled audio source (" + name() + ")");
  return false;
}

void AudioSource::Log(const AudioClip& c, float vol, bool oneShot) {
  auto& log = A().log;
  // Dropping half at once spares a shift on every later start: at 4096 records the oldest 2048 go,
  // and the next 2047 starts erase nothing.
  if (log.size() >= kPlayLogLimit) log.erase(log.begin(), log.begin() + static_cast<long>(kPlayLogLimit / 2));
  log.push_back(AudioPlayRecord{Ref<AudioSource>(this), name(), c.name, vol, pitch, spatialBlend, loop && !oneShot,
                                oneShot, mute, Time::frameCount, Time::time});
}

void AudioSource::Play() {
  if (!clip || !CanPlay("play")) return;
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
  Log(*clip, volume, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) {
    Debug::LogError("AudioSource: PlayOneShot was called without a clip (" + name() + ")");
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  oneShotsLeft_.push_back(c->length);
  Log(*c, volume * volumeScale, true);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
  oneShotsLeft_.clear();
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShotsLeft_.empty(); }

int AudioSource::voiceCount() const { return (playing_ && !paused_ ? 1 : 0) + static_cast<int>(oneShotsLeft_.size()); }

void AudioSource::Advance(float dt) {
  if (AudioListener::pause) return;
  // Only the size of pitch counts: at -2, a dt of 0.5 uses up 1 second.
  const float step = dt * std::fabs(pitch);
  // One-shots come before the paused check, so Pause holds the clip but lets them run out.
  for (float& left : oneShotsLeft_) left -= step;
  std::erase_if(oneShotsLeft_, [](float left) { return left <= 0.0f; });
  if (!playing_ || paused_ || !clip) return;
  position_ += step;
  if (position_ < clip->length) return;
  if (loop && clip->length > 0.0f) {
    // The overshoot carries into the next round: 2.3 in a 2 second clip becomes 0.3. A zero length
    // never gets here, as fmod would give NaN, and ends the clip below instead.
    position_ = std::fmod(position_, clip->length);
    return;
  }
  playing_ = false;
  position_ = 0.0f;
}

const std::vector<AudioPlayRecord>& AudioSource::PlayLog() { return A().log; }

void AudioSource::ClearPlayLog() { A().log.clear(); }

int AudioSource::CountPlays(const std::string& clipName) {
  return static_cast<int>(
      std::count_if(A().log.begin(), A().log.end(), [&](const AudioPlayRecord& r) { return r.clip == clipName; }));
}

}  // namespace platform
