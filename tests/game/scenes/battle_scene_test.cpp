#include "game/scenes/battle_scene.h"

#include <string>

#include "agents/combat/health.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/sense/identity.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::BattleScene;
using game::BattleSettings;

class BattleSceneTest : public testsupport::EngineTest {
 protected:
  // Runs until the battle is decided or `limit` simulated seconds have passed.
  void RunBattle(BattleScene& battle, float limit) {
    for (float t = 0; t < limit && !battle.decided(); t += 1.0f) Seconds(1.0f);
  }

  struct Count {
    int alive = 0;
    int dead = 0;
  };
  static Count Soldiers(const std::string& side) {
    Count c;
    for (vandrel::Health* h : platform::FindObjectsOfType<vandrel::Health>()) {
      if (h->GetComponent<vandrel::Identity>()->faction != side) continue;
      (h->alive ? c.alive : c.dead) += 1;
    }
    return c;
  }
};

TEST_F(BattleSceneTest, SquadsMeetAcrossCoverAndFightUntilOneSideIsDown) {
  BattleSettings settings;
  settings.agentsPerSide = 3;
  BattleScene* battle = BattleScene::Build(settings);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(BattleScene::Current(), battle);

  RunBattle(*battle, 180.0f);
  ASSERT_TRUE(battle->decided()) << battle->ResultLine();
  EXPECT_GT(battle->shots, 0);
  EXPECT_GT(battle->hits, 0);
  EXPECT_LE(battle->hits, battle->shots);

  // The referee's counts come from the death messages: each soldier's death is heard once.
  const Count blue = Soldiers(BattleScene::kBlue);
  const Count red = Soldiers(BattleScene::kRed);
  EXPECT_EQ(blue.alive, battle->blueAlive);
  EXPECT_EQ(red.alive, battle->redAlive);
  EXPECT_EQ(blue.alive + blue.dead, 3);
  EXPECT_EQ(red.alive + red.dead, 3);
  EXPECT_TRUE(blue.alive == 0 || red.alive == 0);
  if (!battle->winner.empty()) { EXPECT_GT(Soldiers(battle->winner).alive, 0); }

  // The dead stop shooting: their ranged modules have nothing scheduled.
  for (auto* ranged : platform::FindObjectsOfType<vandrel::RangedAttackBasic>()) {
    if (ranged->GetComponent<vandrel::Health>()->alive) continue;
    EXPECT_FALSE(ranged->IsInvoking()) << ranged->gameObject().name;
  }
  const std::string line = battle->ResultLine();
  EXPECT_NE(line.find(" won after "), std::string::npos) << line;
  EXPECT_NE(line.find(std::to_string(battle->shots) + " shots"), std::string::npos) << line;
}

TEST_F(BattleSceneTest, ResultLineTellsAnUndecidedBattle) {
  BattleSettings settings;
  settings.agentsPerSide = 1;
  BattleScene* battle = BattleScene::Build(settings);
  Seconds(1.0f);
  EXPECT_FALSE(battle->decided());
  const std::string line = battle->ResultLine();
  EXPECT_EQ(line.rfind("Battle: undecided after 1.0 s (1 vs 1; Blue 1 left, Red 1 left)", 0), 0u) << line;
}

// The engine's answers (overlaps, sight lines, contacts, scheduled calls) decide who sees, shoots and
// hits whom: the same seed gives the same battle, to the shot.
TEST_F(BattleSceneTest, TheSameSeedGivesTheSameBattle) {
  platform::Random::InitState(7);
  BattleSettings settings;
  settings.agentsPerSide = 10;
  BattleScene* battle = BattleScene::Build(settings);
  RunBattle(*battle, 90.0f);
  EXPECT_EQ(battle->ResultLine(),
            "Battle: Blue won after 23.8 s (10 vs 10; Blue 4 left, Red 0 left), 77 shots, 53 hits");
}

}  // namespace
