#pragma once
// Creates a copy of an authored template at its own place after a delay and, if asked, a new one
// whenever the copy has been destroyed. The check runs on a repeating call, so a destroyed copy is
// replaced at the next check, not at once.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class SpawnerTool : public platform::Behaviour {
 public:
  // Authored settings.
  platform::Ref<platform::GameObject> spawnThis;  // template to copy; may be empty: the tool does nothing
  float checkIfDestroyedTime = 3.0f;              // seconds: delay of the first copy and interval of the check
  bool autoRespawnWhenDestroyed = true;           // replace a destroyed copy at the next check

  // Runtime state, written by the tool.
  platform::Ref<platform::GameObject> spawnedObject;  // the copy created last

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Scheduled by name: the first copy, then the repeating check.
  void FirstSpawn();
  // A copy of `spawnThis` at the tool's own position and rotation.
  void Spawn();
  // Scheduled by name: replaces a destroyed copy when asked to.
  void CheckIfDestroyed();
};

}  // namespace game
