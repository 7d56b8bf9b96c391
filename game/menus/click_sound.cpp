/*
 * Start prepares the source and hooks up the button; each click then arrives at PlaySound through
 * the call table.
 */
#include "game/menus/click_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace game {

void ClickSound::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("PlaySound", &ClickSound::PlaySound);
}

void ClickSound::Start() {
  gameObject().AddComponent<platform::AudioSource>();
  // Looked up rather than taken from AddComponent: if the object already had a source, that first
  // one is set up, and PlaySound's own lookup finds the same one.
  platform::AudioSource* source = GetComponent<platform::AudioSource>();
  source->clip = sound;
  source->playOnAwake = false;
  platform::Button* button = GetComponent<platform::Button>();
  // Checked after the source is set up, so PlaySound can still be called by other means on an
  // object without a button.
  if (!button) {
    platform::Debug::LogWarning("ClickSound on " + name() + ": no button on this object; no click sound");
    return;
  }
  // Bound by name, so the listener is skipped once this component is gone.
  button->onClick.AddListener(*this, "PlaySound");
}

void ClickSound::PlaySound() {
  platform::AudioSource* source = GetComponent<platform::AudioSource>();
  if (!source || !sound) return;
  source->PlayOneShot(sound);
}

}  // namespace game
