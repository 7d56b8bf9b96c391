#pragma once
// The player of the missions, registered as the resource "FPS Main_Player" that the spawn point
// copies: the shooter kit's player controller on a capsule, an identity of the faction "Player" so
// that the agents' awareness sees it, the main camera at its eyes with the camera control, and a
// weapon list with a rifle and the grenade weapon.

namespace platform {
class GameObject;
}

namespace game {

struct MissionPlayer {
  static constexpr const char* kResourceName = "FPS Main_Player";
  static constexpr const char* kFaction = "Player";
  static constexpr int kRifleNumber = 0;
  static constexpr int kGrenadeNumber = 10;

  // Builds the template and registers it under "FPS Main_Player"; returns it.
  static platform::GameObject* RegisterTemplate();
};

}  // namespace game
