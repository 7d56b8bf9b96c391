#pragma once
// Small scenes for the senses tests, on the shared scene kit: agents with a faction, and watchers
// whose awareness is configured before it is first enabled.

#include <functional>
#include <string>
#include <vector>

#include "agents/core/agent_builder.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/game_object.h"
#include "tests/support/scene_kit.h"

namespace sensetest {

constexpr float kEyeHeight = 1.6f;

// A capsule agent 2 units tall whose position is its feet (its collider spans y 0 to 2 above
// them), with an Identity of `faction` unless that is empty.
inline platform::GameObject* Body(const std::string& name, platform::Vector3 feet, const std::string& faction) {
  platform::GameObject* go = testsupport::MakeCapsuleAgent(name, feet).object;
  if (!faction.empty()) go->AddComponent<vandrel::Identity>()->faction = faction;
  return go;
}

inline platform::GameObject* Box(const std::string& name, platform::Vector3 centre, platform::Vector3 size) {
  return testsupport::MakeBox(centre, size, name);
}

struct WatcherSettings {
  std::vector<std::string> enemies;
  std::vector<std::string> friends;
  bool withEye = true;                                 // a child eye transform at kEyeHeight as the scanner
  std::function<void(vandrel::Awareness&)> configure;  // runs before the first enable
};

// An agent of faction "Blue" whose awareness is configured before it is first enabled.
inline vandrel::Awareness* Watcher(platform::Vector3 feet, const WatcherSettings& s,
                                   const std::string& name = "Watcher") {
  platform::GameObject* go = Body(name, feet, "Blue");
  vandrel::AgentBuilder b(*go);
  b.AuthoredInactive().With<vandrel::Awareness>([&](vandrel::Awareness& awareness) {
    awareness.enemyFactions = s.enemies;
    awareness.friendlyFactions = s.friends;
    if (s.withEye) {
      platform::GameObject* eye = platform::GameObject::Create(name + " Eye");
      eye->transform().SetParent(&go->transform(), false);
      eye->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
      awareness.scannerPosition = &eye->transform();
    }
    if (s.configure) s.configure(awareness);
  });
  b.Build();
  return b.Get<vandrel::Awareness>();
}

inline std::vector<platform::GameObject*> Objects(const std::vector<platform::Ref<platform::GameObject>>& list) {
  std::vector<platform::GameObject*> out;
  for (const auto& r : list) out.push_back(r.get());
  return out;
}

}  // namespace sensetest
