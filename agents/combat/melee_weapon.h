#pragma once
// Sits on a weapon model held by an agent (a blade, a club) and damages what its trigger touches
// while its damage is switched on. The agent's melee module switches the damage and tells it whose
// side it is on; the wielder and its allies are never struck, through any of their colliders.
// Cost: runs only on the engine's contact events; each contact walks the struck object's parents.

#include <memory>
#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class AudioSource;
struct AudioClip;
class Collider;
class Transform;
}  // namespace platform

namespace vandrel {

class Health;

class MeleeWeapon : public Base {
 public:
  platform::Ref<platform::Transform>
      cachedTransform;                               // own transform: where hit effects appear; taken at the first run
  platform::Ref<platform::AudioSource> audioSource;  // own audio source; taken at the first run
  float damage = 15.0f;                              // per contact
  platform::Ref<platform::GameObject> self;          // the wielder: never damaged by its own weapon
  platform::Ref<platform::GameObject> onHitEffect;   // template created when an actor is hit; may be empty
  std::shared_ptr<platform::AudioClip> soundEffect;  // played when an actor is hit; may be empty
  platform::Ref<platform::GameObject> onHitEffectNonActor;  // the same for anything else
  std::shared_ptr<platform::AudioClip> soundEffectNonActor;
  std::string onHitFunctionName;  // message (no receiver required) sent to struck objects; empty: none
  bool sendAttackerInfo = true;   // pass the attacker of the weapon's own AttackerInfo to the health struck
  bool damageEnabled = false;     // contacts deal damage only while on; switched by the melee module
  std::string myFaction;          // the wielder's faction, set by the melee module; empty: none

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // Switches the damage off (for an authored death message of the wielder).
  void OnHealthDeath() { damageEnabled = false; }

 protected:
  // The struck object belongs to the wielder or to an agent of the wielder's faction.
  bool IsFriendly(const platform::GameObject& struck, const Health* health) const;
  void DealDamage(Health& target, float amount);
  void PlayActorHitEffects();
  void PlayNonActorHitEffects();
  void PlayHitEffects(const platform::Ref<platform::GameObject>& effect,
                      const std::shared_ptr<platform::AudioClip>& sound);
};

}  // namespace vandrel
