#include "agents/combat/projectile.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

void Projectile::Start() { myTransform = &transform(); }

void Projectile::OnEnable() {
  // Every time it comes out of the pool, not only the first: a reused projectile must fly too.
  if (!useRigidbodyForce) return;
  platform::Rigidbody* rb = GetComponent<platform::Rigidbody>();
  if (!rb) return;
  rb->SetVelocity(platform::Vec3::zero);
  rb->AddForce(transform().forward() * bulletForce, platform::ForceMode::Force);
}

void Projectile::FixedUpdate() {
  if (useRigidbodyForce) return;
  transform().Translate(platform::Vec3::forward * (bulletForce * platform::Time::deltaTime));
}

}  // namespace vandrel
