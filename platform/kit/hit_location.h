#pragma once
// A body part of an enemy (head, limbs): it passes the damage it takes to the enemy's damage
// component, scaled. A location with a head-shot sound is a head: a non-explosive hit of it that kills
// the enemy plays the sound and calls the game's head-shot hook, at most once per location.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class NPCDamage;

class HitLocation : public Behaviour {
 public:
  float damageMultiplier = 1.0f;
  Ref<NPCDamage> npcDamage;                  // may be empty: taken from the parents at start
  std::shared_ptr<AudioClip> headShotSound;  // set on a head; may be empty

  void ApplyDamage(float damage);
  void ApplyExplosionDamage(float damage);

  // The enemy this part belongs to: `npcDamage`, or the nearest in the parents; nullptr when none.
  NPCDamage* Target();

  void BindCalls(CallTable& table) override;
  void Start() override;

 private:
  void Pass_(float damage, bool explosive);

  bool headShotDone_ = false;
};

}  // namespace platform
