/*
 * Turns a projectile's trigger contact into damage, a message or plain hit effects, then gives the
 * projectile up. Each activation clears the spent mark and arms the optional self-destruct timer.
 * A contact passes the filter first, then damage, effects and the optional return follow. Timer
 * and contact both end in ReturnToPool, which cancels pending calls before HandOver chooses
 * between pool and destruction.
 */
#include "agents/combat/damage_on_impact.h"

#include "agents/combat/health.h"
#include "agents/combat/instant_kill_hit_area.h"
#include "agents/core/authored_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace vandrel {

using platform::Collider;
using platform::GameObject;

namespace {
// Travels the ordinary damage path, so godMode, shields and armor still apply: against 50 shields
// and 10 armor, health loses 9999 - 50 - 10 = 9939.
constexpr float kInstantKillDamage = 9999.0f;
}

// The bound name must match the string ArmFlight schedules. ReturnToPool is virtual, so a call
// through this member pointer reaches a subclass's override.
void DamageOnImpact::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("ReturnToPool", &DamageOnImpact::ReturnToPool);
}

void DamageOnImpact::Start() {
  cachedTransform = &transform();
  attackerInfo = GetComponent<LaunchRecord>();
  audioSource = GetComponent<platform::AudioSource>();
  GameObject* poolObject = GameObject::Find("Object Pool");
  objectPool = poolObject ? poolObject->GetComponent<PooledObjects>() : nullptr;
}

void DamageOnImpact::OnEnable() {
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
  // A reused projectile still carries the mark of its last flight; without this reset every
  // contact of the new flight would be ignored.
  spent_ = false;
  ArmFlight();
}

void DamageOnImpact::ArmFlight() {
  // Armed per flight, not once: the pool deactivates (and so cancels) a projectile on return.
  if (autoDestroy) Invoke("ReturnToPool", secondsToSelfDestruct);
}

// Climbs from the touched object through its parents, so a collider on a weapon or limb below the
// launcher counts as the launcher itself. With no launcher known, nothing is spared.
bool DamageOnImpact::IsOwnAttacker(const GameObject& obj) const {
  platform::GameObject* launcher = attackerInfo ? attackerInfo->Launcher() : nullptr;
  if (!launcher) return false;
  const platform::Transform& attacker = launcher->transform();
  for (const platform::Transform* t = &obj.transform(); t; t = t->parent())
    if (t == &attacker) return true;
  return false;
}

bool DamageOnImpact::IgnoresContact(const Collider& other) const {
  if (spent_ || other.isTrigger) return true;
  return IsOwnAttacker(other.gameObject());
}

// An ordinary object must carry the Health itself. An instant-kill area may sit on a child of the
// body, so there the search also climbs to the ancestors and accepts only an enabled module.
void DamageOnImpact::OnTriggerEnter(Collider& other) {
  if (IgnoresContact(other)) return;
  GameObject& struck = other.gameObject();
  if (!struck.GetComponent<InstantKillHitArea>()) {
    if (Health* health = struck.GetComponent<Health>()) {
      DealDamage(*health, damage);
      PlayActorHitEffects();
    } else if (!onHitFunctionName.empty()) {
      struck.SendMessage(onHitFunctionName, damage, platform::SendMessageOptions::DontRequireReceiver);
    } else {
      PlayNonActorHitEffects();
    }
  } else {
    Health* health = struck.GetComponentInParent<Health>();
    if (health && health->enabled()) {
      DealDamage(*health, kInstantKillDamage);
      PlayActorHitEffects();
    } else if (!onHitFunctionName.empty()) {
      struck.SendMessage(onHitFunctionName, kInstantKillDamage, platform::SendMessageOptions::DontRequireReceiver);
      PlayActorHitEffects();
    } else {
      PlayNonActorHitEffects();
    }
  }
  // Without this setting the projectile stays in play and can strike further objects.
  if (destroyOnImpact) ReturnToPool();
}

// The plain call leaves the target's last recorded attacker as it was; only the call with data
// replaces it.
void DamageOnImpact::DealDamage(Health& target, float amount) {
  GameObject* attacker = attackerInfo ? attackerInfo->Launcher() : nullptr;
  if (sendAttackerInfo && attacker) target.TakeDamageWithData(amount, attacker);
  else target.TakeDamage(amount);
}

void DamageOnImpact::PlayActorHitEffects() { PlayHitEffects(onHitEffect, soundEffect); }

void DamageOnImpact::PlayNonActorHitEffects() { PlayHitEffects(onHitEffectNonActor, soundEffectNonActor); }

void DamageOnImpact::PlayHitEffects(const platform::Ref<GameObject>& effect,
                                    const std::shared_ptr<platform::AudioClip>& sound) {
  if (effect && cachedTransform)
    GameObject::Instantiate(*effect, cachedTransform->position(), cachedTransform->rotation());
  if (sound && cachedTransform && audioSource) audioSource->PlayOneShot(sound);
  // Independent of the two lines before it: a silent hit with no template still emits noise.
  if (emitNoiseOnImpact) EmitImpactNoise();
}

void DamageOnImpact::EmitImpactNoise() {
  if (NoiseSource* emitter = GetComponent<NoiseSource>()) emitter->EmitNoise();
}

void DamageOnImpact::ReturnToPool() {
  // A self-destruct call left pending could otherwise cut short the next flight of a reused
  // projectile.
  CancelInvoke();
  HandOver();
}

void DamageOnImpact::HandOver() {
  spent_ = true;
  GameObject& self = gameObject();
  // The pool keeps what it owns under itself, and adopts there an extra instance it made when it
  // was dry. Anything else (a projectile placed by hand) would pile up inactive forever, so it is
  // destroyed.
  PooledObjects* pool = objectPool.get();
  if (pool) {
    pool->ReturnObject(&self);
    // Parentage after the return tells whether the pool took the object; if it did not, the code
    // goes on to destroy it.
    if (self.transform().parent() == &pool->PoolTransform()) return;
  }
  if (self.activeSelf()) self.SetActive(false);
  platform::Object::Destroy(&self);
}

void DamageOnImpact::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Damage On Impact")
      .Number("damage", &DamageOnImpact::damage)
      .Number("secondsToSelfDestruct", &DamageOnImpact::secondsToSelfDestruct);
}

}  // namespace vandrel
