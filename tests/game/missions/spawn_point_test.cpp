/*
 * Loads scenes with a SpawnPoint in them and checks where its start places the player. Numbered
 * missions use a fixed list of locations, other levels a random tagged point. Load registers the
 * scene, Build creates what the Scene options ask for, and one frame then runs the start, so the
 * result can be read as soon as Load returns.
 */
#include "game/missions/spawn_point.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/math/quaternion.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

// A scene under the level's name with `locations` mission spawn locations (entry k at x = k, each
// turned 90 degrees), three tagged points at z = 100, 200, 300, and the player resource.
struct Scene {
  int locations = 25;
  bool tagged = true;
  bool playerResource = true;
};

class SpawnPointTest : public testsupport::EngineTest {
 protected:
  SpawnPoint* Load(const std::string& level, Scene s = Scene()) {
    // The options are captured by value because the registered builder outlives this call.
    platform::SceneManager::RegisterScene(level, [this, s] { Build(s); });
    platform::SceneManager::LoadSceneNow(level);
    Frames(1);
    return spawner;
  }

  void Build(Scene s) {
    platform::Resources::Clear();  // resources outlive scene loads
    if (s.playerResource) platform::Resources::Register("FPS Main_Player", GameObject::CreateTemplate("Player"));
    if (s.tagged) {
      // The different z values let a test tell from the player's position which point was taken.
      for (int i = 1; i <= 3; ++i) Make("Spawn Point", {0, 0, 100.0f * static_cast<float>(i)})->tag = "SpawnPoint";
    }
    std::vector<platform::Ref<GameObject>> locations;
    for (int k = 0; k < s.locations; ++k) {
      GameObject* at = Make("Location " + std::to_string(k), {static_cast<float>(k), 1, 0});
      at->transform().SetEulerAngles({0, 90, 0});
      locations.emplace_back(at);
    }
    spawner = Make("Spawner")->AddComponent<SpawnPoint>();
    // Set right after the component is added, before the frame in which its start reads the list.
    spawner->spawnLocations = locations;
  }

  SpawnPoint* spawner = nullptr;
};

// The entry is the mission number less one, modulo 25: mission 77 gives 76 % 25 = 1 and mission
// 100 gives 99 % 25 = 24.
TEST_F(SpawnPointTest, MissionsShareALocationEveryTwentyFive) {
  const struct {
    const char* level;
    int entry;
  } cases[] = {{"Mission1", 0},    {"Mission26", 0},   {"Mission 26", 0},  {"Mission51", 0},
               {"Mission 76", 0},  {"Mission2", 1},    {"Mission77", 1},   {"Mission25", 24},
               {"Mission 50", 24}, {"Mission100", 24}, {"Mission 100", 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Load(c.level);
    ASSERT_TRUE(spawner->spawnedPlayer);
    EXPECT_EQ(spawner->spawnPositon, spawner->spawnLocations[static_cast<size_t>(c.entry)]);
    EXPECT_EQ(spawner->spawnedPlayer->transform().position(), platform::Vector3(static_cast<float>(c.entry), 1, 0));
    // The location's own rotation is not taken.
    EXPECT_EQ(spawner->spawnedPlayer->transform().rotation(), platform::Quat::identity);
    EXPECT_EQ(spawner->spawnedPlayer->name, "Player(Clone)");
  }
}

// Mission0 is outside the table and so counts as another level, just like Training. With 30 even
// draws from three points, a given point is missed about once in 190,000 runs.
TEST_F(SpawnPointTest, OtherLevelsTakeARandomTaggedPointEachStart) {
  std::set<float> seen;
  for (int i = 0; i < 30; ++i) {
    Load(i % 2 ? "Mission0" : "Training");
    ASSERT_TRUE(spawner->spawnedPlayer);
    EXPECT_EQ(spawner->spawnLocationsUnlimited.size(), 3u);
    EXPECT_EQ(spawner->spawnPositon->tag, "SpawnPoint");
    seen.insert(spawner->spawnedPlayer->transform().position().z);
  }
  EXPECT_EQ(seen, (std::set<float>{100, 200, 300}));
}

// Each case takes away one thing the placement needs. In the first, 24 locations end at entry 23
// while mission 25 needs entry 24; no other location may stand in for it.
TEST_F(SpawnPointTest, NothingToPlaceWarnsAndPlacesNoPlayer) {
  const struct {
    const char* level;
    Scene scene;
    const char* warning;
  } cases[] = {
      {"Mission 25", {24, true, true}, "needs spawn location 24"},
      {"Training", {25, false, true}, "no object is tagged"},
      {"Mission3", {25, true, false}, "no resource named \"FPS Main_Player\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Load(c.level, c.scene);
    EXPECT_FALSE(spawner->spawnedPlayer);
    EXPECT_TRUE(Logged(c.warning)) << AllLogs();
    // Looks through the scene as well, since a player could have been created without being stored
    // in the spawner.
    EXPECT_EQ(GameObject::Find("Player(Clone)"), nullptr);
  }
}

}  // namespace
}  // namespace game
