/*
 * Builds the player template from the root down: body, controller and identity first, then the
 * camera, then the weapons beneath it. The camera control comes near the end because it refers to
 * the player and weapons objects, and registration follows once the template is complete.
 */
#include "game/scenes/mission_player.h"

#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/combatant.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"

namespace game {

namespace {

using platform::GameObject;

constexpr float kEyeHeight = 1.6f;

// The parent is set without keeping the world position, so `local` is an offset in the parent's
// space.
GameObject* Child(GameObject& parent, const char* name, platform::Vector3 local) {
  GameObject* go = GameObject::CreateTemplate(name);
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(local);
  return go;
}

platform::Weapon* AddWeapon(GameObject& root, const char* name, int number) {
  auto* weapon = Child(root, name, {0.2f, -0.2f, 0.4f})->AddComponent<platform::Weapon>();
  // Other scripts refer to a weapon by this number; the mission's grenade script is given
  // kGrenadeNumber.
  weapon->weaponNumber = number;
  return weapon;
}

}  // namespace

GameObject* MissionPlayer::RegisterTemplate() {
  GameObject* player = GameObject::CreateTemplate("Player");
  auto* body = player->AddComponent<platform::CapsuleCollider>();
  // A height of 2 centred at y = 1 spans 0 to 2, so the player's origin is at the feet.
  body->center = {0, 1, 0};
  body->radius = 0.4f;
  body->height = 2.0f;
  auto* controller = player->AddComponent<platform::FPSPlayer>();
  auto* identity = player->AddComponent<vandrel::Identity>();
  identity->charName = "Player";
  // The mission's enemies name this same constant in their faction settings, so the two sides must
  // keep sharing it.
  identity->faction = kFaction;
  player->AddComponent<platform::Combatant>()->faction = kFaction;

  GameObject* camera = Child(*player, "Main Camera", {0, kEyeHeight, 0});
  camera->tag = "MainCamera";
  camera->AddComponent<platform::Camera>();
  controller->cameraObj = camera;
  GameObject* weapons = Child(*camera, "Weapons", {0, 0, 0});
  auto* list = weapons->AddComponent<platform::WeaponList>();

  platform::Weapon* rifle = AddWeapon(*weapons, "Rifle", kRifleNumber);
  rifle->damage = 34.0f;
  rifle->fireRate = 0.15f;
  rifle->range = 80.0f;
  platform::Weapon* grenade = AddWeapon(*weapons, "Grenade", kGrenadeNumber);
  grenade->doReload = false;
  grenade->explosive = true;
  grenade->damage = 120.0f;
  grenade->fireRate = 1.0f;
  grenade->range = 30.0f;
  grenade->ammo = 0;  // the saved grenades are handed over in the mission
  grenade->bulletsLeft = 0;
  list->weaponOrder = {&rifle->gameObject(), &grenade->gameObject()};

  auto* control = camera->AddComponent<platform::CameraControl>();
  control->playerObj = player;
  control->weaponObj = weapons;
  // The same constant as the camera's local height above, so the control and the hierarchy agree
  // on where the eyes are.
  control->eyeHeight = kEyeHeight;
  platform::Resources::Register(kResourceName, player);
  return player;
}

}  // namespace game
