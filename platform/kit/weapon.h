#pragma once
// One of the player's weapons: its number, ammunition and firing.
//
// A weapon that reloads fires from its clip (`bulletsLeft`) and refills it from `ammo`; a weapon that
// does not reload (grenades) fires straight from `ammo` and calls the game's hook for every shot.
// A shot casts a ray along the weapon's forward axis and sends the struck object the damage message
// ("ApplyDamage" by default), no receiver required: a body part (HitLocation) takes it itself, else
// the collider's rigidbody object or the collider's object. An explosive weapon sends
// "ApplyExplosionDamage" instead, once to every such object within its radius of the hit point (a body
// part's share goes to its enemy).
//
// Cost per frame: one input read; a shot adds one ray cast (an explosion one overlap query).

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class Collider;
class GameObject;

class Weapon : public Behaviour {
 public:
  static constexpr const char* kFireButton = "Fire1";

  // Settings.
  int weaponNumber = 0;
  bool doReload = true;     // false: grenades and the like
  int bulletsPerClip = 30;  // only for weapons that reload
  float fireRate = 0.1f;    // seconds between shots
  float range = 100.0f;     // world units
  float damage = 25.0f;
  bool explosive = false;
  float explosionRadius = 4.0f;  // world units, only for explosive weapons
  std::string damageMessage = "ApplyDamage";
  std::string explosionDamageMessage = "ApplyExplosionDamage";

  // State.
  int ammo = 90;         // rounds carried (the whole supply of a weapon that does not reload)
  int bulletsLeft = 30;  // rounds in the clip

  // Fires one round if the weapon has one and is not waiting for its rate; returns whether it fired.
  bool Fire();
  // Refills the clip from `ammo`.
  void Reload();

  void Update() override;

 private:
  void Strike_();
  static GameObject& Receiver_(Collider& c);

  float nextShotTime_ = 0.0f;
  std::vector<Collider*> overlaps_;      // reused by explosions
  std::vector<Ref<GameObject>> struck_;  // reused by explosions
};

}  // namespace platform
