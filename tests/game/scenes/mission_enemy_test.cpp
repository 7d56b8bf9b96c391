/*
 * Sends the kit's damage to an agent's body and head and checks the health that is left and the
 * kills and head shots that are reported. SetUp builds the agent, hangs the head under it and
 * points the kit's global hooks at the fixture's counters. The tests then hit either object and
 * read the one health behind both, letting simulated time pass before they look for a death.
 */
#include "game/scenes/mission_enemy.h"

#include <gtest/gtest.h>

#include "agents/combat/health.h"
#include "agents/core/agent_builder.h"
#include "game/scenes/mission_enemy_head.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using platform::GameObject;

// An agent with health and the enemy script, and a head; the kit's hooks count what reaches them.
class MissionEnemyTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kills = headShots = 0;
    // The hooks are static and capture this, so each SetUp points them at the running fixture,
    // whose counts it has just set to zero.
    platform::ShooterHooks::enemyKilled = [this](GameObject&) { ++kills; };
    platform::ShooterHooks::headShotKill = [this](GameObject&) { ++headShots; };
    GameObject* agent = vandrel::AgentBuilder("Enemy")
                            .With<vandrel::Health>([](vandrel::Health& h) {
                              h.health = 100.0f;
                              h.customScriptEvents.functionOnDeath = MissionEnemy::kDeathMessage;
                            })
                            .With<MissionEnemy>()
                            .Build();
    health = agent->GetComponent<vandrel::Health>();
    GameObject* headObject = Make("Head", {0, 1.72f, 0});
    headObject->transform().SetParent(&agent->transform(), true);
    headObject->AddComponent<platform::SphereCollider>()->radius = 0.22f;
    head = headObject->AddComponent<MissionEnemyHead>();
    Seconds(1.2f);  // the health starts its death check 1 s after it wakes
  }

  vandrel::Health* health = nullptr;
  MissionEnemyHead* head = nullptr;
  int kills = 0;
  int headShots = 0;
};

TEST_F(MissionEnemyTest, KitDamageReachesTheHealthAndADeathIsOneKill) {
  const struct {
    const char* name;
    bool viaHead;
    bool explosive;
    int headShots;
  } cases[] = {
      {"body shots", false, false, 0}, {"head shots", true, false, 1}, {"explosion at the head", true, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new agent and zeroed counts, because the row before leaves its agent dead.
    SetUp();
    GameObject& target = c.viaHead ? head->gameObject() : health->gameObject();
    const char* message = c.explosive ? "ApplyExplosionDamage" : "ApplyDamage";
    target.SendMessage(message, 30.0f);
    EXPECT_LT(health->health, 100.0f);
    EXPECT_TRUE(health->alive);
    // A head shot counts double, so the first hit takes 60 and leaves 40, and the second kills. An
    // explosion at the head takes the plain 30 and needs four hits. Seven hits pass death in both
    // cases, and the extra ones must not add a second kill.
    for (int i = 0; i < 6; ++i) target.SendMessage(message, 30.0f);  // past death: nothing more
    Seconds(0.3f);                                                   // the health's death check runs every 0.1 s
    EXPECT_FALSE(health->alive);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(headShots, c.headShots);
    TearDown();
  }
}

TEST_F(MissionEnemyTest, HeadDoublesAShotAndPassesAnExplosionAsItIs) {
  // 10 at the head takes 20 and leaves 80; the explosion then takes 10 and leaves 70.
  head->ApplyDamage(10.0f);
  EXPECT_FLOAT_EQ(health->health, 80.0f);
  head->ApplyExplosionDamage(10.0f);
  EXPECT_FLOAT_EQ(health->health, 70.0f);
}

}  // namespace
}  // namespace game
