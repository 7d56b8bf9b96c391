#pragma once
// The noise that agents make (shots, footfalls of a moving agent): every agent with a faction and
// senses met by a sphere of `radius` swept up from `origin` is alerted to `origin`, except those whose
// faction the noise maker's own senses count as friendly.
//
// Cost: one sphere sweep into the caller's buffer (reused from call to call), one alert per listener.

#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/collision.h"

namespace vandrel {

class AgentSenses;

void AlertListeners(const AgentSenses& own, const platform::Vector3& origin, float radius,
                    std::vector<platform::RaycastHit>& hits);

}  // namespace vandrel
