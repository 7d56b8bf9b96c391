/*
 * Places the player in two steps that rely on Awake running before Start: Awake collects the
 * tagged objects, then Start loads the template and spawns. The level name decides which of the
 * two location lists is used.
 */
#include "game/missions/spawn_point.h"

#include <string>

#include "game/missions/mission_table.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/kit/level_select.h"
#include "platform/math/quaternion.h"

namespace game {

void SpawnPoint::Awake() {
  spawnLocationsUnlimited.clear();
  for (platform::GameObject* go : platform::GameObject::FindGameObjectsWithTag(kSpawnTag))
    spawnLocationsUnlimited.emplace_back(go);
}

void SpawnPoint::Start() {
  player = platform::Resources::Load(kPlayerResource);
  SpawnPlayer();
}

platform::Ref<platform::GameObject> SpawnPoint::PickLocation_(std::string_view level) const {
  if (const int mission = MissionNumber(level); mission > 0) {
    // Missions share locations in a cycle of 25: mission 26 gives 25 % 25 = 0, the entry of
    // mission 1, and mission 100 gives 99 % 25 = 24, the last one.
    const size_t k = static_cast<size_t>((mission - 1) % kMissionLocations);
    if (k < spawnLocations.size() && spawnLocations[k]) return spawnLocations[k];
    platform::Debug::LogWarning("SpawnPoint: " + std::string(level) + " needs spawn location " + std::to_string(k) +
                                " but spawnLocations holds " + std::to_string(spawnLocations.size()) +
                                " entries (or that one is empty); no player is placed");
    // A mission does not fall back to the tagged objects.
    return {};
  }
  // Tested before the draw, because an empty list has no index that could be drawn.
  if (spawnLocationsUnlimited.empty()) {
    platform::Debug::LogWarning("SpawnPoint: no object is tagged \"SpawnPoint\" in " + std::string(level) +
                                "; no player is placed");
    return {};
  }
  // The upper end is excluded, so three points give 0, 1 or 2.
  const int pick = platform::Random::Range(0, static_cast<int>(spawnLocationsUnlimited.size()));
  auto location = spawnLocationsUnlimited[static_cast<size_t>(pick)];
  // The list was filled in Awake, and an object in it may have been destroyed since.
  if (!location) platform::Debug::LogWarning("SpawnPoint: the chosen spawn point is gone; no player is placed");
  return location;
}

void SpawnPoint::SpawnPlayer() {
  const std::string level = platform::LevelSelect::CurrentLevelName();
  const auto location = PickLocation_(level);
  if (!location) return;
  // Recorded before the template is tested, so with a missing player resource the location is set
  // while spawnedPlayer stays empty.
  spawnPositon = location;
  if (!player) {
    platform::Debug::LogWarning("SpawnPoint: no resource named \"" + std::string(kPlayerResource) +
                                "\"; no player is placed");
    return;
  }
  spawnedPlayer =
      platform::GameObject::Instantiate(*player, location->transform().position(), platform::Quat::identity);
}

}  // namespace game
