#pragma once
// Puts the player into the scene: one copy of the resource "FPS Main_Player" at the spawn location
// of the current mission (entry (n - 1) mod 25 of `spawnLocations` for mission n), or, in a scene
// that is not a mission, at a random object tagged "SpawnPoint". The copy takes the location's
// position only, never its rotation.
//
// With no location to use or no player resource, a warning names what is missing and no player is
// placed.

#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class SpawnPoint : public platform::Behaviour {
 public:
  static constexpr std::string_view kPlayerResource = "FPS Main_Player";
  static constexpr std::string_view kSpawnTag = "SpawnPoint";
  static constexpr int kMissionLocations = 25;

  // Authored: the missions' spawn locations; entry k serves missions n with (n - 1) mod 25 = k.
  std::vector<platform::Ref<platform::GameObject>> spawnLocations;
  // Filled when the component is created with every object tagged "SpawnPoint" (authored content
  // is replaced).
  std::vector<platform::Ref<platform::GameObject>> spawnLocationsUnlimited;
  platform::Ref<platform::GameObject> player;         // the player template, loaded at start
  platform::Ref<platform::GameObject> spawnPositon;   // the location chosen at start
  platform::Ref<platform::GameObject> spawnedPlayer;  // the copy placed there; empty when none was

  void Awake() override;
  void Start() override;

  // Picks the location and creates the player there; called once at start.
  void SpawnPlayer();

 private:
  // The location for this level name, or empty (with a warning) when there is none.
  platform::Ref<platform::GameObject> PickLocation_(std::string_view level) const;
};

}  // namespace game
