#pragma once
// Small scenes for the senses tests: capsule agents standing on their feet, walls and floors.

#include <functional>
#include <string>
#include <vector>

#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"

namespace sensetest {

constexpr float kEyeHeight = 1.6f;

// A capsule 2 units tall whose position is its feet, so its collider spans y 0 to 2 above it.
inline platform::GameObject* Body(const std::string& name, platform::Vector3 feet, const std::string& faction) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->transform().SetPosition(feet);
  auto* capsule = go->AddComponent<platform::CapsuleCollider>();
  capsule->center = {0.0f, 1.0f, 0.0f};
  if (!faction.empty()) go->AddComponent<vandrel::Identity>()->faction = faction;
  return go;
}

// A box standing on y = 0 (or floating, for floors) with its centre at `centre`.
inline platform::GameObject* Box(const std::string& name, platform::Vector3 centre, platform::Vector3 size) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->transform().SetPosition(centre);
  go->AddComponent<platform::BoxCollider>()->size = size;
  return go;
}

struct WatcherSettings {
  std::vector<std::string> enemies;
  std::vector<std::string> friends;
  bool withEye = true;  // a child eye transform at kEyeHeight as the scanner
  std::function<void(vandrel::Awareness&)> configure;  // runs before the first enable
};

// An agent of faction "Blue" whose awareness is configured before it is first enabled.
inline vandrel::Awareness* Watcher(platform::Vector3 feet, const WatcherSettings& s, const std::string& name = "Watcher") {
  platform::GameObject* go = Body(name, feet, "Blue");
  go->SetActive(false);
  auto* awareness = go->AddComponent<vandrel::Awareness>();
  awareness->enemyFactions = s.enemies;
  awareness->friendlyFactions = s.friends;
  if (s.withEye) {
    platform::GameObject* eye = platform::GameObject::Create(name + " Eye");
    eye->transform().SetParent(&go->transform(), false);
    eye->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    awareness->scannerPosition = &eye->transform();
  }
  if (s.configure) s.configure(*awareness);
  go->SetActive(true);
  return awareness;
}

inline std::vector<platform::GameObject*> Objects(const std::vector<platform::Ref<platform::GameObject>>& list) {
  std::vector<platform::GameObject*> out;
  for (const auto& r : list) out.push_back(r.get());
  return out;
}

}  // namespace sensetest
