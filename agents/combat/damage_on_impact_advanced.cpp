/*
 * Extends the plain impact with a fuse, area damage and a physics push. A projectile acts on
 * contact, a grenade ignores contacts and acts when GrenadeStyle fires; both then run splash, push
 * and return in that order. Splash and Push fill the same query buffer, so neither may be called
 * from inside the other's loop.
 */
#include "agents/combat/damage_on_impact_advanced.h"

#include "agents/core/authored_settings.h"

#include "agents/combat/health.h"
#include "agents/combat/instant_kill_hit_area.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

using platform::Collider;
using platform::GameObject;
using platform::SendMessageOptions;

namespace {
constexpr float kInstantKillDamage = 9999.0f;
constexpr float kUpwardsModifier = 3.0f;
}  // namespace

void DamageOnImpactAdvanced::BindCalls(platform::CallTable& table) {
  // Keeps the base binding of ReturnToPool, which the inherited self-destruct timer calls by name.
  DamageOnImpact::BindCalls(table);
  table.Bind("GrenadeStyle", &DamageOnImpactAdvanced::GrenadeStyle);
}

// Both timers can run in one flight. With a 3 second fuse and a 5 second self-destruct the
// explosion comes first; were the self-destruct shorter, ReturnToPool would cancel the fuse and
// nothing would explode.
void DamageOnImpactAdvanced::ArmFlight() {
  DamageOnImpact::ArmFlight();
  if (isGrenade) Invoke("GrenadeStyle", damageTimer);
}

void DamageOnImpactAdvanced::OnTriggerEnter(Collider& other) {
  if (isGrenade || IgnoresContact(other)) return;
  GameObject& struck = other.gameObject();
  Health* health = struck.GetComponentInParent<Health>();
  const bool instantKill = struck.GetComponent<InstantKillHitArea>() != nullptr;
  // Objects without health get the projectile's own damage; 9999 is only for instant-kill areas.
  const float amount = instantKill ? kInstantKillDamage : damage;
  // A disabled Health counts as none, so the contact falls through to the message or the non-actor
  // effects.
  if (health && health->enabled()) {
    DealDamage(*health, amount);
    PlayActorHitEffects();
  } else if (!onHitFunctionName.empty()) {
    PlayActorHitEffects();
    struck.SendMessage(onHitFunctionName, amount, SendMessageOptions::DontRequireReceiver);
  } else {
    PlayNonActorHitEffects();
  }
  if (enableSplashDamage) Splash(true);
  if (usePhysicsImpact) Push();
  // Comes last because the return deactivates the object, while splash and push still need its
  // position.
  if (destroyOnImpact) ReturnToPool();
}

// Plays the actor effects whatever is nearby. If destroyOnImpact is off the grenade stays in play,
// and the fuse is armed again only at its next activation.
void DamageOnImpactAdvanced::GrenadeStyle() {
  if (spent_) return;
  PlayActorHitEffects();
  if (enableSplashDamage) Splash(false);
  if (usePhysicsImpact) Push();
  if (destroyOnImpact) ReturnToPool();
}

// Works per collider but damages per Health: three solid colliders of one body at damage 15 cost
// it 15, not 45. A trigger collider never leads to damage here, though it can still receive the
// message.
void DamageOnImpactAdvanced::Splash(bool withMessages) {
  splashed_.clear();
  const platform::Vector3 centre = transform().position();
  platform::Physics::OverlapSphereNonAlloc(centre, AOERadius, overlapping_);
  for (Collider* col : overlapping_) {
    GameObject& obj = col->gameObject();
    Health* health = obj.GetComponentInParent<Health>();
    if (!col->isTrigger && health && health->enabled()) {
      bool reached = false;
      for (Health* h : splashed_) reached = reached || h == health;
      // The shooter's own health included: a grenade at one's feet hurts. Only the direct contact
      // spares the shooter.
      if (reached) continue;
      splashed_.push_back(health);
      DealDamage(*health, damage);
    } else if (withMessages && !onHitFunctionName.empty()) {
      obj.SendMessage(onHitFunctionName, damage, SendMessageOptions::DontRequireReceiver);
    }
  }
}

// Uses its own radius, separate from the splash radius, and moves only colliders whose own object
// has a Rigidbody.
void DamageOnImpactAdvanced::Push() {
  const platform::Vector3 centre = transform().position();
  platform::Physics::OverlapSphereNonAlloc(centre, radius, overlapping_);
  for (Collider* col : overlapping_) {
    if (auto* rb = col->gameObject().GetComponent<platform::Rigidbody>())
      rb->AddExplosionForce(explosionForce, centre, radius, kUpwardsModifier);
  }
}

void DamageOnImpactAdvanced::ReturnToPool() {
  CancelInvoke();
  // Marked before deactivation, so a contact arriving during the shutdown is already ignored.
  spent_ = true;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  HandOver();
}

void DamageOnImpactAdvanced::CheckAuthoredSettings() {
  DamageOnImpact::CheckAuthoredSettings();
  AuthoredSettings(*this, "Damage On Impact")
      .Number("damageTimer", &DamageOnImpactAdvanced::damageTimer)
      .Number("AOERadius", &DamageOnImpactAdvanced::AOERadius)
      .Number("explosionForce", &DamageOnImpactAdvanced::explosionForce)
      .Number("radius", &DamageOnImpactAdvanced::radius);
}

}  // namespace vandrel
