#pragma once
// Makes the button on the same object play a click when pressed.
//
// When it first runs it adds an audio source to its object, readies the object's first audio source
// with `sound` (no play on creation) and listens to the button. Each click plays `sound` as a one-shot
// on that first source, so quick clicks overlap. The button and the source are looked up on each use.
// The object is not kept across scene loads: a menu's buttons go with their scene.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace game {

class ClickSound : public platform::Behaviour {
 public:
  std::shared_ptr<platform::AudioClip> sound;  // may be empty: clicks stay silent

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Plays `sound` once on the object's first audio source, over a click still sounding.
  void PlaySound();
};

}  // namespace game
