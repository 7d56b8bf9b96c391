#pragma once
// The authored script on each soldier of the battle: hears its own shots, hits and death through
// the framework's named messages and reports them to the battle's referee.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace game {

class BattleScene;

class BattleCombatant : public platform::Behaviour {
 public:
  platform::Ref<BattleScene> referee;  // may be empty: the soldier then reports to nobody
  std::string side;                    // the soldier's faction

  void BindCalls(platform::CallTable& table) override;

  // Message targets, named in the soldier's ranged attack and health settings.
  void OnShot();
  void OnHit(float damage);
  void OnDeath();
};

}  // namespace game
