#pragma once
// Carried by a projectile: which object fired it and for which faction.

#include <string>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace vandrel {

class AttackerInfo : public Base, public LaunchRecord {
 public:
  std::string attackerFaction;                   // the launcher's faction at launch; read by authored scripts only
  platform::Ref<platform::GameObject> attacker;  // the launching object; may be gone by the time it hits

  void SetLauncher(platform::GameObject* launcher, const std::string& faction) override {
    attackerFaction = faction;
    attacker = launcher;
  }
  platform::GameObject* Launcher() const override { return attacker.get(); }
};

}  // namespace vandrel
