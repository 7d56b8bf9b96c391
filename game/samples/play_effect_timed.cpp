/*
 * Looks up the effect builder once at start and leaves the playing to a repeating call; without a
 * builder nothing is scheduled.
 */
#include "game/samples/play_effect_timed.h"

#include "agents/effects/effects_builder.h"

namespace game {

void PlayEffectTimed::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("PlayEffect", &PlayEffectTimed::PlayEffect);
}

void PlayEffectTimed::Start() {
  eb = GetComponent<vandrel::EffectsBuilder>();
  if (eb) InvokeRepeating("PlayEffect", interval, interval);
}

void PlayEffectTimed::PlayEffect() {
  // The builder may have been removed since the call was scheduled.
  if (eb) eb->Play(effectName);
}

}  // namespace game
