#include "game/missions/spawner_tool.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

class SpawnerToolTest : public testsupport::EngineTest {
 protected:
  SpawnerTool* MakeTool(bool respawn = true) {
    GameObject* crate = GameObject::CreateTemplate("Crate");
    auto* tool = Make("Spawner", {4, 0, 2})->AddComponent<SpawnerTool>();
    tool->spawnThis = crate;
    tool->autoRespawnWhenDestroyed = respawn;
    return tool;
  }
};

TEST_F(SpawnerToolTest, ReplacesADestroyedCopyAtTheNextCheck) {
  SpawnerTool* tool = MakeTool();
  Seconds(2.9f);
  EXPECT_FALSE(tool->spawnedObject);
  Seconds(0.2f);  // 3.1 s
  ASSERT_TRUE(tool->spawnedObject);
  EXPECT_EQ(tool->spawnedObject->transform().position(), platform::Vector3(4, 0, 2));
  Seconds(0.9f);  // 4 s
  platform::Object::Destroy(tool->spawnedObject.get());
  Seconds(1.9f);  // 5.9 s: no check yet
  EXPECT_FALSE(tool->spawnedObject);
  Seconds(0.2f);  // 6.1 s: the check at 6 s made a new copy
  ASSERT_TRUE(tool->spawnedObject);
  const auto second = tool->spawnedObject;
  Seconds(6.0f);  // the checks at 9 and 12 s leave a living copy alone
  EXPECT_EQ(tool->spawnedObject, second);
}

TEST_F(SpawnerToolTest, WithoutRespawnCreatesExactlyOneCopy) {
  SpawnerTool* tool = MakeTool(false);
  Seconds(3.1f);
  ASSERT_TRUE(tool->spawnedObject);
  platform::Object::Destroy(tool->spawnedObject.get());
  Seconds(10.0f);
  EXPECT_FALSE(tool->spawnedObject);
  EXPECT_TRUE(tool->IsInvoking("CheckIfDestroyed"));  // the check keeps its cadence
}

TEST_F(SpawnerToolTest, WithNothingToSpawnDoesNothing) {
  auto* tool = Make("Spawner")->AddComponent<SpawnerTool>();
  Seconds(7.0f);
  EXPECT_FALSE(tool->spawnedObject);
  EXPECT_FALSE(tool->IsInvoking());
}

}  // namespace
}  // namespace game
