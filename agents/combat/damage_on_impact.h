#pragma once
// Travels with a projectile and turns a trigger contact into damage on the Health module struck,
// plays hit effects, and gives the projectile back to the scene's object pool.

#include <memory>
#include <string>

#include "agents/core/agent_contract.h"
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

class DamageOnImpact : public Base {
 public:
  SideRef<PooledObjects> objectPool;                   // the pool on the object "Object Pool"; found at the first run
  platform::Ref<platform::Transform> cachedTransform;  // own transform: where hit effects appear
  platform::Ref<platform::AudioSource> audioSource;    // own audio source: plays the hit sounds
  float damage = 15.0f;                                // per hit
  bool destroyOnImpact = false;                        // return to the pool after a contact
  bool autoDestroy = false;  // return to the pool `secondsToSelfDestruct` after going into play
  float secondsToSelfDestruct = 5.0f;
  platform::Ref<platform::GameObject> onHitEffect;          // template created when an actor is hit; may be empty
  std::shared_ptr<platform::AudioClip> soundEffect;         // played when an actor is hit; may be empty
  platform::Ref<platform::GameObject> onHitEffectNonActor;  // template created when anything else is hit
  std::shared_ptr<platform::AudioClip> soundEffectNonActor;
  bool emitNoiseOnImpact = false;      // one pulse of the projectile's own NoiseEmitter with each hit effect
  std::string onHitFunctionName;       // message (no receiver required) for struck objects without health
  bool sendAttackerInfo = true;        // pass the attacker from `attackerInfo` to the health module
  SideRef<LaunchRecord> attackerInfo;  // own AttackerInfo, taken at the first run

  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // Cancels the component's calls, then hands the projectile to the pool, or destroys it when no
  // pool was found or the pool does not own it.
  virtual void ReturnToPool();

 public:
  void CheckAuthoredSettings() override;

 protected:
  // Arms the timers of one flight; runs each time the projectile goes into play.
  virtual void ArmFlight();
  // A contact that must not count: the projectile is spent, or it touches the one who fired it.
  bool IgnoresContact(const platform::Collider& other) const;
  bool IsOwnAttacker(const platform::GameObject& obj) const;
  void DealDamage(Health& target, float amount);
  void PlayActorHitEffects();
  void PlayNonActorHitEffects();
  void PlayHitEffects(const platform::Ref<platform::GameObject>& effect,
                      const std::shared_ptr<platform::AudioClip>& sound);
  void EmitImpactNoise();
  void HandOver();  // the pool or destruction, after the calls were cancelled

  bool spent_ = false;  // handed back in this flight: later contacts of the same step are dropped
};

}  // namespace vandrel
