#include "platform/kit/weapon.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/kit/hit_location.h"
#include "platform/kit/npc_damage.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/kit/touch_controls.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace platform {

void Weapon::Update() {
  if (TouchControls::GetButton(TouchControls::kFire)) Fire();
}

bool Weapon::Fire() {
  if (Time::time < nextShotTime_) return false;
  if (doReload) {
    if (bulletsLeft <= 0) Reload();
    if (bulletsLeft <= 0) return false;
    --bulletsLeft;
  } else {
    if (ammo <= 0) return false;
    --ammo;
  }
  nextShotTime_ = Time::time + fireRate;
  Strike_();
  if (!doReload && ShooterHooks::nonReloadingShot) ShooterHooks::nonReloadingShot(*this);
  return true;
}

void Weapon::Reload() {
  if (!doReload) return;
  const int taken = std::clamp(bulletsPerClip - bulletsLeft, 0, std::max(ammo, 0));
  bulletsLeft += taken;
  ammo -= taken;
}

// The object a collider's damage goes to: an enemy's body part passes it to the enemy, a part of a
// rigidbody to the body's object.
GameObject& Weapon::Receiver_(Collider& c) {
  if (HitLocation* location = c.GetComponent<HitLocation>())
    if (NPCDamage* enemy = location->Target()) return enemy->gameObject();
  if (Rigidbody* body = c.attachedRigidbody()) return body->gameObject();
  return c.gameObject();
}

void Weapon::Strike_() {
  RaycastHit hit;
  if (!Physics::Raycast(transform().position(), transform().forward(), hit, range)) return;
  if (!explosive) {
    // A body part takes the hit itself, so that it can tell a head shot.
    GameObject& struck =
        hit.collider->GetComponent<HitLocation>() ? hit.collider->gameObject() : hit.transform->gameObject();
    struck.SendMessage(damageMessage, damage, SendMessageOptions::DontRequireReceiver);
    return;
  }
  Physics::OverlapSphereNonAlloc(hit.point, explosionRadius, overlaps_);
  // Each object once, however many of its colliders the blast reaches; asked by handle, as one may
  // die of an earlier one's damage.
  struck_.clear();
  for (Collider* c : overlaps_) {
    Ref<GameObject> target(&Receiver_(*c));
    if (std::find(struck_.begin(), struck_.end(), target) == struck_.end()) struck_.push_back(target);
  }
  for (const Ref<GameObject>& go : struck_)
    if (go) go->SendMessage(explosionDamageMessage, damage, SendMessageOptions::DontRequireReceiver);
}

}  // namespace platform
