#pragma once
// The impact of a projectile or grenade with more to it: health found on the struck object's
// ancestors too, a grenade fuse, splash damage around the impact and an explosion push.

#include <vector>

#include "agents/combat/damage_on_impact.h"

namespace vandrel {

class DamageOnImpactAdvanced : public DamageOnImpact {
 public:
  bool isGrenade = false;    // ignore contacts and explode on the fuse
  float damageTimer = 3.0f;  // fuse, seconds after going into play
  bool enableSplashDamage = false;
  float AOERadius = 10.0f;  // splash radius, world units
  bool usePhysicsImpact = true;
  float explosionForce = 10.0f;
  float radius = 10.0f;  // explosion-push radius, world units

  void BindCalls(platform::CallTable& table) override;
  void OnTriggerEnter(platform::Collider& other) override;
  // Deactivates the projectile, then hands it over as the plain impact does.
  void ReturnToPool() override;
  // The grenade's explosion: hit effects, splash on health modules only, push, return.
  void GrenadeStyle();

 public:
  void CheckAuthoredSettings() override;

 protected:
  void ArmFlight() override;

 private:
  // Damages every enabled health with a solid collider in the sphere, each once per explosion;
  // with `withMessages`, colliders without one are sent `onHitFunctionName`.
  void Splash(bool withMessages);
  void Push();

  std::vector<Health*> splashed_;                 // health modules already reached by this explosion
  std::vector<platform::Collider*> overlapping_;  // query buffer, reused by every explosion
};

}  // namespace vandrel
