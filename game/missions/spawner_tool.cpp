/*
 * Runs as a chain of calls scheduled by name: Start schedules FirstSpawn, which makes the copy and
 * starts the repeating CheckIfDestroyed. The strings given to Invoke and InvokeRepeating must
 * match the names bound in BindCalls.
 */
#include "game/missions/spawner_tool.h"

namespace game {

void SpawnerTool::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("FirstSpawn", &SpawnerTool::FirstSpawn);
  table.Bind("CheckIfDestroyed", &SpawnerTool::CheckIfDestroyed);
}

void SpawnerTool::Start() {
  if (spawnThis) Invoke("FirstSpawn", checkIfDestroyedTime);
}

void SpawnerTool::FirstSpawn() {
  Spawn();
  // With the default 3 s the copy appears at 3 s and the checks run at 6 s, 9 s and so on, so a
  // copy destroyed at 7 s is replaced at 9 s.
  InvokeRepeating("CheckIfDestroyed", checkIfDestroyedTime, checkIfDestroyedTime);
}

void SpawnerTool::Spawn() {
  if (!spawnThis) return;  // the template went away after start
  spawnedObject = platform::GameObject::Instantiate(*spawnThis, transform().position(), transform().rotation());
}

void SpawnerTool::CheckIfDestroyed() {
  if (!spawnedObject && autoRespawnWhenDestroyed) Spawn();
}

}  // namespace game
