/*
 * Counts how often a scene is built to show that a restart loads the active scene again and lets
 * time run, even when pressed while paused.
 */
#include "game/missions/restart_scene.h"

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using RestartSceneTest = testsupport::EngineTest;

TEST_F(RestartSceneTest, ReloadsTheActiveSceneUnpaused) {
  int builds = 0;
  platform::SceneManager::RegisterScene("Mission3", [&builds] {
    ++builds;
    platform::GameObject::Create("Restart")->AddComponent<RestartScene>();
  });
  platform::SceneManager::LoadSceneNow("Mission3");
  platform::Time::timeScale = 0.0f;  // pressed on a paused screen
  platform::GameObject::Find("Restart")->GetComponent<RestartScene>()->Restart();
  Frames(1);
  // One build from the first load and one from the restart; the name alone could not tell a reload
  // from none.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Mission3");
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace game
