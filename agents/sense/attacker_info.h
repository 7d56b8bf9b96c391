#pragma once
// Carried by a projectile: which object fired it and for which faction.

#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class AttackerInfo : public Base {
 public:
  std::string attackerFaction;                   // the launcher's faction at launch; read by authored scripts only
  platform::Ref<platform::GameObject> attacker;  // the launching object; may be gone by the time it hits
};

}  // namespace vandrel
