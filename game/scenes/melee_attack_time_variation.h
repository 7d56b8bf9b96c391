#pragma once
// Varies an agent's melee rhythm: every 2 s the melee module on this object gets a new interval
// between attacks, its original one plus a random whole second from -2 to +1, kept within 1.5 to
// 4 s. Gives up (and switches itself off) once the melee module is gone or disabled.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class MeleeAttackBasic;
}

namespace game {

class MeleeAttackTimeVariation : public platform::Behaviour {
 public:
  void BindCalls(platform::CallTable& table) override;
  void Start() override;
  // One new interval; scheduled as "RandomAttackTime".
  void RandomAttackTime();

 private:
  platform::Ref<vandrel::MeleeAttackBasic> meleeController_;  // on this object, found at start
  float originalAttackTime_ = 0.0f;                           // its interval when this first ran
};

}  // namespace game
