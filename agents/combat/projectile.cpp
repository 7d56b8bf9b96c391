#include "agents/combat/projectile.h"
#include "agents/core/authored_settings.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

void Projectile::Start() { myTransform = &transform(); }

void Projectile::OnEnable() {
  CheckAuthoredSettings();  // the settings are used before the module cache's first run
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

void Projectile::CheckAuthoredSettings() {
  AuthoredSettings(*this, "Projectile").Number("bulletForce", &Projectile::bulletForce);
}

}  // namespace vandrel
