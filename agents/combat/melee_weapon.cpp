/*
 * Decides what a weapon's trigger contact does. `OnTriggerEnter` drops contacts that must not
 * count, finds the health that takes the blow, and lets `IsFriendly` veto it before any damage,
 * effect or message. What remains goes through `DealDamage`, which chooses between a hit with and
 * without an attacker, and ends in one of two effect sets, for actors or for anything else.
 */
#include "agents/combat/melee_weapon.h"

#include "agents/combat/health.h"
#include "agents/combat/instant_kill_hit_area.h"
#include "agents/core/agent_contract.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

namespace vandrel {

using platform::GameObject;
using platform::SendMessageOptions;

namespace {
// Handed to Health as an ordinary amount, so its own rules still apply; in god mode, for example,
// even this hit does nothing.
constexpr float kInstantKillDamage = 9999.0f;
}

void MeleeWeapon::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("OnHealthDeath", &MeleeWeapon::OnHealthDeath);
}

void MeleeWeapon::Start() {
  cachedTransform = &transform();
  audioSource = GetComponent<platform::AudioSource>();
  // Contacts arrive through `OnTriggerEnter`, so the box has to be a trigger. Only a box collider
  // is switched here; another shape must be authored as one.
  if (auto* box = GetComponent<platform::BoxCollider>()) box->isTrigger = true;
}

void MeleeWeapon::OnTriggerEnter(platform::Collider& other) {
  // Checked at contact time, so a weapon that lost its parent turns itself off at its first touch
  // and stays off until something enables it again.
  if (!transform().parent()) {  // dropped from the hand
    damageEnabled = false;
    return;
  }
  // Other triggers, such as a second weapon's box, are not bodies and take no blow.
  if (!damageEnabled || other.isTrigger) return;
  GameObject& struck = other.gameObject();
  const bool instantKill = struck.GetComponent<InstantKillHitArea>() != nullptr;
  // A hit area passes the blow to the health of the agent it belongs to; anything else only to its own.
  Health* health = instantKill ? struck.GetComponentInParent<Health>() : struck.GetComponent<Health>();
  if (IsFriendly(struck, health)) return;

  // A hit area with a health above it takes the fixed amount and no message. Without a health, the
  // authored message is sent instead and carries the normal `damage`, not 9999; with no message
  // name either, the blow counts as one on scenery.
  if (instantKill) {
    if (health) {
      DealDamage(*health, kInstantKillDamage);
      PlayActorHitEffects();
    } else if (!onHitFunctionName.empty()) {
      PlayActorHitEffects();
      struck.SendMessage(onHitFunctionName, damage, SendMessageOptions::DontRequireReceiver);
    } else {
      PlayNonActorHitEffects();
    }
    return;
  }
  if (!health) {
    PlayNonActorHitEffects();
    return;
  }
  // The health is hit before the message goes out, so a receiver runs after the blow was handed
  // over.
  DealDamage(*health, damage);
  if (!onHitFunctionName.empty())
    struck.SendMessage(onHitFunctionName, damage, SendMessageOptions::DontRequireReceiver);
  PlayActorHitEffects();
}

bool MeleeWeapon::IsFriendly(const GameObject& struck, const Health* health) const {
  // A collider of an agent is often a child (a hitbox, a limb), so the wielder and the nearest
  // identity are looked for among the struck object's parents, and on the health's owner.
  if (const GameObject* wielder = self.get()) {
    // Climbs from the struck object to the root: for a hand under an arm under the wielder, the
    // third step matches and the blow is dropped.
    for (const platform::Transform* t = &struck.transform(); t; t = t->parent())
      if (&t->gameObject() == wielder) return true;
    if (health && &health->gameObject() == wielder) return true;
  }
  if (myFaction.empty()) return false;  // an unset faction matches nobody
  const AgentFaction* identity = struck.GetComponentInParent<AgentFaction>();
  if (identity && identity->Faction() == myFaction) return true;
  // The struck object's nearest identity may be missing or of another faction, so the identity at
  // or above the health's owner gets a say as well; one match is enough.
  const AgentFaction* owner = health ? health->GetComponentInParent<AgentFaction>() : nullptr;
  return owner && owner->Faction() == myFaction;
}

void MeleeWeapon::DealDamage(Health& target, float amount) {
  // The attacker is read from the record on the weapon's own object, not from `self`. With no
  // record, no launcher or `sendAttackerInfo` off, the health gets the plain hit, which names
  // nobody.
  const LaunchRecord* info = GetComponent<LaunchRecord>();
  GameObject* attacker = info ? info->Launcher() : nullptr;
  if (sendAttackerInfo && attacker) target.TakeDamageWithData(amount, attacker);
  else target.TakeDamage(amount);
}

void MeleeWeapon::PlayActorHitEffects() { PlayHitEffects(onHitEffect, soundEffect); }

void MeleeWeapon::PlayNonActorHitEffects() { PlayHitEffects(onHitEffectNonActor, soundEffectNonActor); }

void MeleeWeapon::PlayHitEffects(const platform::Ref<GameObject>& effect,
                                 const std::shared_ptr<platform::AudioClip>& sound) {
  // The transform and audio source are taken in `Start`; until then, or when a template or clip is
  // empty, that part is skipped and the other still plays.
  if (effect && cachedTransform)
    GameObject::Instantiate(*effect, cachedTransform->position(), cachedTransform->rotation());
  if (sound && audioSource) audioSource->PlayOneShot(sound);
}

}  // namespace vandrel
