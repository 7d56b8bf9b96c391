#pragma once
// A member of the registry of combatants: the player and every enemy the kit's attacks can aim at.
// It is listed while enabled and active.

#include <string>

#include "platform/core/behaviour.h"

namespace platform {

class Combatant : public Behaviour {
 public:
  std::string faction = "Enemy";  // combatants of another faction are targets; compared exactly
  // Where attacks aim, relative to the object's position (the chest of a standing figure).
  Vector3 aimOffset{0.0f, 1.2f, 0.0f};

  Vector3 AimPoint() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace platform
