/*
 * Loads missions by scene name and checks which enemy group wakes, where the player starts, what
 * the pause buttons do and how a mission is won or lost. The fixture registers the scenes and
 * resets the game variables around each test, since those are static and outlive a scene. After a
 * load the tests run a frame or two before they look up the level manager and the player. For the
 * won mission a ScriptedShooter is added to the player's object and fights through the kit's own
 * weapon.
 */
#include "game/scenes/mission_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "agents/combat/health.h"
#include "game/missions/level_manager.h"
#include "game/missions/spawn_point.h"
#include "game/save/variables.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"
#include "platform/ui/button.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Vector3;

// Plays as the player: aims the rifle at the head of the nearest living enemy of the woken group within
// range and fires the selected weapon. It does not move; the enemies come to it.
class ScriptedShooter : public platform::Behaviour {
 public:
  // Set after the component has been added; until then Update does nothing.
  platform::Ref<LevelManager> manager;
  float range = 20.0f;  // inside the enemies' shooting range, so both sides fire
  int shots = 0;

  void Update() override {
    const platform::CameraControl* control = platform::CameraControl::OnMainCamera();
    if (!control || !manager) return;
    auto* list = control->weaponObj->GetComponentInChildren<platform::WeaponList>(true);
    platform::Weapon* weapon = list ? list->FindByNumber(0) : nullptr;
    vandrel::Health* target = weapon ? Nearest(weapon->transform().position()) : nullptr;
    // Without a weapon no target is looked for, so this one check covers both a missing weapon and
    // no enemy in range.
    if (!weapon || !target) return;
    // The weapon itself at the head: its shot goes along its own axis, and over the low cover.
    weapon->transform().LookAt(target->transform().position() + Vector3(0, 1.72f, 0));
    // An empty weapon is reloaded before the shot is tried. Only the calls that Fire reports as
    // true are counted, so frames in which it refuses leave shots as it was.
    if (weapon->bulletsLeft == 0) weapon->Reload();
    if (weapon->Fire()) ++shots;
  }

 private:
  // Returns null when no living enemy is nearer than range. The best distance starts at range and
  // shrinks with each find: with enemies at 12 and then 8 from the weapon, it drops from 20 to 12
  // and then to 8. The comparison is strict, so one at exactly 20 is left out and the first of two
  // equals is kept.
  vandrel::Health* Nearest(const Vector3& from) const {
    vandrel::Health* best = nullptr;
    float bestDistance = range;
    for (const auto& group : manager->EnemySpawner) {
      // Enemies of a sleeping group may well be alive, but they take no part in the mission, so
      // the whole group is passed over.
      if (!group || !group->activeSelf()) continue;
      for (vandrel::Health* h : group->GetComponentsInChildren<vandrel::Health>()) {
        const float d = platform::Vec3::Distance(from, h->transform().position());
        if (h->alive && d < bestDistance) {
          best = h;
          bestDistance = d;
        }
      }
    }
    return best;
  }
};

class MissionSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetVariables();
    // The starting sum that the checks on earned money count from.
    Variables::playerMoney = 500;
    MissionScene::Register();
  }
  void TearDown() override {
    ResetVariables();
    EngineTest::TearDown();
  }
  // Gives null when the main camera has no control or the control has no player, so the tests
  // assert the result before they use it.
  static platform::FPSPlayer* Player() {
    const platform::CameraControl* control = platform::CameraControl::OnMainCamera();
    return control && control->playerObj ? control->playerObj->GetComponent<platform::FPSPlayer>() : nullptr;
  }
};

TEST_F(MissionSceneTest, EveryMissionIsRegisteredAndWakesItsOwnGroup) {
  for (int n = 1; n <= 100; ++n) EXPECT_TRUE(platform::SceneManager::HasScene("Mission" + std::to_string(n))) << n;
  const struct {
    const char* level;
    size_t group;
    // The indices count from zero, so Mission15 uses group 14. There are 15 groups for 100
    // missions, so the number alone cannot be the index, and the group and the spawn entry are
    // chosen apart: Mission100 wakes group 13 but starts at entry 24.
    size_t spawnEntry;
  } cases[] = {{"Mission1", 0, 0}, {"Mission15", 14, 14}, {"Mission100", 13, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    platform::SceneManager::LoadSceneNow(c.level);
    Frames(2);
    auto* manager = platform::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->EnemySpawner.size(), 15u);
    int awake = 0;
    for (const auto& group : manager->EnemySpawner) awake += group->activeSelf() ? 1 : 0;
    // Counting the awake groups catches a second one left on, which the check of the expected
    // group alone would miss.
    EXPECT_EQ(awake, 1);
    ASSERT_TRUE(manager->EnemySpawner[c.group]->activeSelf());
    EXPECT_EQ(static_cast<int>(manager->EnemySpawner[c.group]->GetComponentsInChildren<vandrel::Health>().size()),
              manager->randomEnimes + MissionScene::kExtraEnemies);
    ASSERT_NE(Player(), nullptr);
    const SpawnPoint* spawn = platform::FindObjectOfType<SpawnPoint>();
    EXPECT_EQ(spawn->spawnPositon, spawn->spawnLocations[c.spawnEntry]);
  }
}

TEST_F(MissionSceneTest, PauseAndSettingsButtonsAreWiredToTheManager) {
  platform::SceneManager::LoadSceneNow("Mission1");
  Frames(2);
  auto* manager = platform::FindObjectOfType<LevelManager>();
  // A failed ASSERT leaves just this lambda, not the test, so the checks after a failed press
  // still run and may fail as well.
  auto press = [](const char* name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->GetComponent<platform::Button>()->Click()) << name;
  };
  press("Pause Button");
  EXPECT_TRUE(manager->PauseMenu->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  press("Settings");
  // The pause menu is open at once after its press, but the changes between panels are checked a
  // moment later, as they are after Back and Resume.
  Seconds(0.12f);
  EXPECT_TRUE(manager->SettingPanal->activeSelf());
  EXPECT_FALSE(manager->PauseMenu->activeSelf());
  // The panel's controls are looked up by name after one more frame with the panel open.
  Frames(1);
  EXPECT_NE(GameObject::Find("Sensitivity"), nullptr);  // the settings panel's own controls
  press("Back");
  Seconds(0.12f);
  EXPECT_TRUE(manager->PauseMenu->activeSelf());
  press("Resume");
  Seconds(0.12f);
  EXPECT_FALSE(manager->PauseMenu->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

TEST_F(MissionSceneTest, GroupZeroFightsAScriptedPlayerUntilTheMissionIsWon) {
  platform::SceneManager::LoadSceneNow("Mission1");
  Frames(1);
  platform::FPSPlayer* player = Player();
  ASSERT_NE(player, nullptr);
  player->maximumHitPoints = player->hitPoints = 1000.0f;  // a sturdy tester, so the fight always ends
  auto* shooter = player->gameObject().AddComponent<ScriptedShooter>();
  shooter->manager = platform::FindObjectOfType<LevelManager>();
  LevelManager* manager = shooter->manager.get();

  // The loop gives up after 7500 frames, so a fight that does not end fails the assertion below,
  // with the kills, time and shots in its message, instead of hanging the test.
  for (int i = 0; i < 150 * 50 && !manager->WonMenu->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(manager->WonMenu->activeSelf()) << "kills " << LevelManager::EnimesToKill << ", time left "
                                              << manager->time << ", shots " << shooter->shots << "\n"
                                              << AllLogs();
  // EnimesToKill counts upwards here: it holds the kills made, not those still to make.
  EXPECT_GE(LevelManager::EnimesToKill, 3);
  EXPECT_GT(LevelManager::HeadShots, 0);  // the tester aims at the heads
  EXPECT_FALSE(manager->LoseMenu->activeSelf());
  EXPECT_TRUE(platform::LevelProfile::IsCompleted("Mission1"));
  EXPECT_TRUE(platform::LevelProfile::GetBool("Mission1", "star_1"));
  EXPECT_LT(player->hitPoints, 1000.0f);  // the enemies' bullets reached the player
  // From the starting 500, three kills at 30 each make 590 the least. It is a lower bound because
  // more kills bring more money.
  EXPECT_GE(Variables::playerMoney, 500 + 3 * 30);
  // The gain is kept apart from the total and must agree with it exactly, whatever the number of
  // kills.
  EXPECT_EQ(Variables::playerMoneyGained, Variables::playerMoney - 500);
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
}

TEST_F(MissionSceneTest, EnemiesThatShootThePlayerDownLoseTheMission) {
  platform::SceneManager::LoadSceneNow("Mission1");
  Frames(1);
  platform::FPSPlayer* player = Player();
  ASSERT_NE(player, nullptr);
  player->hitPoints = 12.0f;  // three hits
  LevelManager* manager = platform::FindObjectOfType<LevelManager>();
  // At most 6000 frames, so an enemy group that does not hit the player fails the test instead of
  // blocking it.
  for (int i = 0; i < 120 * 50 && !manager->LoseMenu->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(manager->LoseMenu->activeSelf()) << "time left " << manager->time;
  EXPECT_TRUE(player->dead);
  EXPECT_FALSE(manager->OutOfTime->activeSelf());  // the death, not the clock
  EXPECT_FALSE(manager->WonMenu->activeSelf());
  // A lost mission stops the game as a won one does, but leaves the level not completed.
  EXPECT_TRUE(LevelManager::paused);
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  EXPECT_FALSE(platform::LevelProfile::IsCompleted("Mission1"));
}

}  // namespace
}  // namespace game
