/*
 * Checks the fire button on a repeating call instead of every frame, which also limits the rate of
 * fire. A shot takes a projectile from the pool, then writes the shooter into its AttackerInfo.
 */
#include "game/samples/sample_player_shoot_script.h"

#include "agents/effects/object_pool.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/identity.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"

namespace game {

void SamplePlayerShootScript::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("CheckFire", &SamplePlayerShootScript::CheckFire);
}

void SamplePlayerShootScript::Start() {
  objectPool = platform::FindObjectOfType<vandrel::ObjectPool>();
  if (!objectPool) {
    platform::Debug::Log("No object pool detected!");
    return;
  }
  // At the default 0.2 s that is at most five shots a second, and a tap that falls between two
  // checks fires nothing.
  InvokeRepeating("CheckFire", fireTime, fireTime);
}

void SamplePlayerShootScript::CheckFire() {
  if (!platform::Input::GetButton("Fire1") || !objectPool || !shootPosition) return;
  platform::GameObject* bullet =
      objectPool->GetObject(bulletType.get(), shootPosition->position(), shootPosition->rotation());
  if (!bullet) return;
  auto* info = bullet->GetComponent<vandrel::AttackerInfo>();
  if (!info) return;
  // A shooter without an identity fires for no faction.
  const auto* identity = GetComponent<vandrel::Identity>();
  // Pooled projectiles are reused, so the faction is written even when empty; otherwise that of an
  // earlier shooter could remain.
  info->attackerFaction = identity ? identity->faction : std::string();
  info->attacker = &gameObject();
}

}  // namespace game
