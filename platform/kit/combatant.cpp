/*
 * Joins the registry when enabled and leaves when disabled; OnDestroy removes it again in case it
 * is still listed.
 */
#include "platform/kit/combatant.h"

#include "platform/core/transform.h"
#include "platform/kit/combatant_registry.h"

namespace platform {

Vector3 Combatant::AimPoint() const { return transform().position() + aimOffset; }

void Combatant::OnEnable() { CombatantRegistry::Add(*this); }
void Combatant::OnDisable() { CombatantRegistry::Remove(*this); }
void Combatant::OnDestroy() { CombatantRegistry::Remove(*this); }

}  // namespace platform
