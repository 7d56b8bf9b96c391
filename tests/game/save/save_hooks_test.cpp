/*
 * Checks that the installed hooks link the platform's weapons and enemies to the saved variables:
 * a grenade thrown lowers the count in memory, and an enemy loads the store when it first runs.
 */
#include "game/save/save_hooks.h"

#include <gtest/gtest.h>

#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/kit/npc_damage.h"
#include "platform/kit/weapon.h"
#include "platform/prefs/player_prefs.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::Variables;

class SaveHooksTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetVariables();
    // Installed before a test creates its weapon or enemy, so the hooks are in place when those
    // first run.
    game::InstallSaveHooks();
  }
  void TearDown() override {
    game::ResetVariables();
    EngineTest::TearDown();
  }
};

TEST_F(SaveHooksTest, EachGrenadeThrownLowersTheCountWithoutSaving) {
  Variables::totalGernades = 3;
  auto* grenades = Make("Grenade")->AddComponent<platform::Weapon>();
  grenades->doReload = false;
  grenades->fireRate = 0.0f;
  grenades->ammo = 2;
  auto* rifle = Make("Rifle")->AddComponent<platform::Weapon>();
  rifle->fireRate = 0.0f;
  Frames(1);
  // With two rounds and no reload, the third Fire returns false and ends the loop. The count falls
  // from 3 to 1, so the rifle's shot below is not counted.
  while (grenades->Fire()) {}
  rifle->Fire();
  EXPECT_EQ(Variables::totalGernades, 1);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("totalGernades"));
}

TEST_F(SaveHooksTest, EnemyLoadsTheStoredMoneyWhenItFirstRuns) {
  Variables::playerMoney = 700;
  game::SavedVariables::SaveVariables();
  Variables::playerMoney = 0;  // a fresh process
  Make("Enemy")->AddComponent<platform::NPCDamage>();
  Frames(1);
  EXPECT_EQ(Variables::playerMoney, 700);
}

}  // namespace
