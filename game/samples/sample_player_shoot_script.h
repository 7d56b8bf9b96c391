#pragma once
// A sample gun: while the "Fire1" button is held it fires a pooled projectile every `fireTime`
// seconds from `shootPosition`, tagged with the shooter's faction.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

namespace vandrel {
class ObjectPool;
}

namespace game {

class SamplePlayerShootScript : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> bulletType;    // template of the projectile
  float fireTime = 0.2f;                             // seconds between fire checks
  platform::Ref<platform::Transform> shootPosition;  // muzzle; may be empty: nothing is fired
  platform::Ref<vandrel::ObjectPool> objectPool;     // the scene's first pool, found at the first run

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

 private:
  void CheckFire();
};

}  // namespace game
