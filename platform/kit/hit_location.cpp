/*
 * Relays hits on a body part to the enemy's NPCDamage, then decides whether the hit was a killing
 * head shot. Both damage messages meet in Pass_ and differ only in the explosive flag.
 */
#include "platform/kit/hit_location.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/kit/npc_damage.h"
#include "platform/kit/shooter_hooks.h"

namespace platform {

void HitLocation::BindCalls(CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ApplyDamage", &HitLocation::ApplyDamage);
  table.Bind("ApplyExplosionDamage", &HitLocation::ApplyExplosionDamage);
}

void HitLocation::Start() { Target(); }

NPCDamage* HitLocation::Target() {
  // The found component is kept; while there is none, each later hit searches again.
  if (!npcDamage) npcDamage = GetComponentInParent<NPCDamage>();
  return npcDamage.get();
}

void HitLocation::ApplyDamage(float damage) { Pass_(damage, false); }
void HitLocation::ApplyExplosionDamage(float damage) { Pass_(damage, true); }

void HitLocation::Pass_(float damage, bool explosive) {
  NPCDamage* enemy = Target();
  if (!enemy) return;
  // Read before the damage lands, so hitting a corpse does not count as a kill.
  const bool wasAlive = !enemy->dead;
  Ref<NPCDamage> ref(enemy);
  enemy->ApplyDamage(damage * damageMultiplier);
  // Only the hit that kills counts as a head shot; the kill hook above may have destroyed things.
  enemy = ref.get();
  if (!headShotSound || explosive || headShotDone_ || !wasAlive || !enemy || enemy->hitPoints > 0.0f) return;
  // Set before the sound and the hook, so a hit made from inside the hook cannot count twice.
  headShotDone_ = true;
  if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(headShotSound);
  if (ShooterHooks::headShotKill) ShooterHooks::headShotKill(enemy->gameObject());
}

}  // namespace platform
