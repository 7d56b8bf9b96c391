/*
 * Makes a scene reload callable by name through the call table.
 */
#include "game/missions/restart_scene.h"

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace game {

void RestartScene::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("Restart", &RestartScene::Restart);
}

void RestartScene::Restart() {
  // The time scale outlives a scene load, so a pause would carry over into the reloaded scene.
  platform::Time::timeScale = 1.0f;
  platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name);
}

}  // namespace game
