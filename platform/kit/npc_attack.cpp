/*
 * Runs a repeating attack while the component is enabled; each run picks a target afresh, checks
 * the line to it and sends the damage message.
 */
#include "platform/kit/npc_attack.h"

#include "platform/core/game_object.h"
#include "platform/kit/combatant.h"
#include "platform/kit/combatant_registry.h"
#include "platform/kit/npc_damage.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

namespace platform {

void NPCAttack::BindCalls(CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Attack", &NPCAttack::Attack);
}

// The first shot comes one full interval after enabling. A later change to attackInterval takes
// effect at the next enable.
void NPCAttack::OnEnable() { InvokeRepeating("Attack", attackInterval, attackInterval); }
void NPCAttack::OnDisable() { CancelInvoke("Attack"); }

void NPCAttack::Attack() {
  // A dead enemy's object can outlast its death, so the repeating call has to stop here.
  if (const NPCDamage* self = GetComponent<NPCDamage>(); self && self->dead) return;
  const Combatant* me = GetComponent<Combatant>();
  const std::string_view faction = me ? std::string_view(me->faction) : std::string_view("Enemy");
  const Vector3 muzzle = transform().position() + muzzleOffset;
  Combatant* target = CombatantRegistry::NearestTarget(muzzle, faction, attackRange);
  if (!target) return;
  if (needsLineOfSight) {
    RaycastHit hit;
    // Colliders of the target or of the shooter itself do not count as cover.
    if (Physics::Linecast(muzzle, target->AimPoint(), hit) && hit.transform &&
        !hit.transform->IsChildOf(target->transform()) && !hit.transform->IsChildOf(transform()))
      return;
  }
  ++shotsFired;
  target->gameObject().SendMessage(damageMessage, damage, SendMessageOptions::DontRequireReceiver);
}

}  // namespace platform
