/*
 * Fills the caller's buffer with one sphere sweep, then filters the hits one by one and passes the
 * noise's origin to the senses of those that remain.
 */
#include "agents/core/noise_alert.h"

#include "agents/core/agent_contract.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace vandrel {

void AlertListeners(const AgentSenses& own, const platform::Vector3& origin, float radius,
                    std::vector<platform::RaycastHit>& hits) {
  platform::Physics::SphereCastNonAlloc(origin, radius, platform::Vec3::up, hits);
  for (const platform::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    platform::GameObject& obj = hit.collider->gameObject();
    const AgentFaction* identity = obj.GetComponent<AgentFaction>();
    AgentSenses* awareness = obj.GetComponent<AgentSenses>();
    // Both are looked up on the collider's own object, so a hit on a child object that carries
    // neither is skipped.
    if (!identity || !awareness) continue;
    if (own.IsObjectAlly(identity->Faction())) continue;
    awareness->ReceiveNoiseAlert(origin);
  }
}

}  // namespace vandrel
