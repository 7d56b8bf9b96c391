/*
 * Drives one Health module through hits, healing, regeneration, death and revival, and reads the
 * outcome both from its fields and from the messages a listener on the same agent records. Fields
 * change inside the call, while death by damage is announced later by a repeating check that
 * begins about a second after the module is enabled. Regeneration rates are read at that delayed
 * start, so tests that set a rate after building the agent switch the module off and on again.
 * Effects are seen through log lines, because the effect builder holds no records.
 */
#include "agents/combat/health.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::Health;

// An authored script on the agent that records the health messages it is sent.
class HealthListener : public platform::Behaviour {
 public:
  // Messages in order of arrival with their value; death and revive carry none and are stored with
  // 0.
  std::vector<std::pair<std::string, float>> heard;

  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("OnHit", &HealthListener::OnHit);
    t.Bind("OnAvoided", &HealthListener::OnAvoided);
    t.Bind("OnShieldBroke", &HealthListener::OnShieldBroke);
    t.Bind("OnDeath", &HealthListener::OnDeath);
    t.Bind("OnRevive", &HealthListener::OnRevive);
    t.Bind("OnRegenRate", &HealthListener::OnRegenRate);
    // Reached only in the test that names it as the damage function; MakeAgent does not assign it.
    t.Bind("OnCustomDamage", &HealthListener::OnCustomDamage);
  }
  void OnHit(float v) { heard.emplace_back("hit", v); }
  void OnAvoided(float v) { heard.emplace_back("avoided", v); }
  void OnShieldBroke(float v) { heard.emplace_back("shield", v); }
  void OnDeath() { heard.emplace_back("death", 0.0f); }
  void OnRevive() { heard.emplace_back("revive", 0.0f); }
  void OnRegenRate(float v) { heard.emplace_back("regenRate", v); }
  void OnCustomDamage(float v) { heard.emplace_back("custom", v); }

  int Count(const std::string& what) const {
    int n = 0;
    // The comparison binds tighter than the addition, so each match adds 1.
    for (const auto& [name, value] : heard) n += name == what;
    return n;
  }
  // Returns the first value recorded under the name, not the latest. NaN stands for "never heard":
  // it equals nothing, so a float comparison against it fails instead of passing on a default.
  float ValueOf(const std::string& what) const {
    for (const auto& [name, value] : heard)
      if (name == what) return value;
    return std::numeric_limits<float>::quiet_NaN();
  }
};

// The three pointers belong to the latest agent built. After an engine reset they are stale until
// MakeAgent runs again.
class HealthTest : public testsupport::EngineTest {
 protected:
  // An agent with a module cache, an effect builder holding no records (so a played effect shows as
  // the builder's missing-effect warning), a health module and a listener.
  void MakeAgent(float startHealth = 100.0f, float startShields = 0.0f) {
    agent = Make("Agent");
    agent->AddComponent<vandrel::PerformanceCache>();
    agent->AddComponent<vandrel::EffectsBuilder>();
    health = agent->AddComponent<Health>();
    listener = agent->AddComponent<HealthListener>();
    health->health = startHealth;
    health->shields = startShields;
    auto& ev = health->customScriptEvents;
    ev.functionOnHit = "OnHit";
    ev.functionOnDamageAvoided = "OnAvoided";
    ev.functionOnDamageShield = "OnShieldBroke";
    ev.functionOnDeath = "OnDeath";
    ev.functionOnRevive = "OnRevive";
    ev.functionOnSetNewHealthRegen = "OnRegenRate";
    health->effectOnDeath = "DieEffect";
    health->effectOnRevive = "ReviveEffect";
    // The values above are set before this first frame, so the module starts with them; the
    // starting shield later serves as the limit for shield regeneration.
    Frames(1);
  }
  // Each attempt to play the death effect logs one warning, so the number of warnings is the
  // number of attempts.
  int DeathEffects() const { return LogCount("Requested Effect 'DieEffect'"); }

  GameObject* agent = nullptr;
  Health* health = nullptr;
  HealthListener* listener = nullptr;
};

// The wanted last damage is what remains after shield and armor, so it goes negative when armor
// exceeds the rest. A shield of 10 and armor of 5 against 12 damage leave 2, then -3: health is
// untouched and the shield message carries the 2.
struct HitCase {
  const char* name;
  float shields, armor, damage;
  float wantShields, wantHealth, wantLastDamage;
  float wantShieldMessage;  // NaN: none sent
  float wantAvoided;        // NaN: none sent
};

TEST_F(HealthTest, HitsSplitBetweenShieldArmorAndHealth) {
  const float none = std::numeric_limits<float>::quiet_NaN();
  const HitCase cases[] = {
      {"shield absorbs the whole hit", 10, 0, 4, 6, 100, 0, none, none},
      {"shield breaks, rest reaches health", 10, 0, 25, 0, 85, 15, none, none},
      {"shield breaks, armor stops the rest", 10, 5, 12, 0, 100, -3, 2, none},
      {"armor equals the damage", 0, 5, 5, 0, 100, 0, none, 5},
      {"armor above the damage", 0, 5, 3, 0, 100, -2, none, none},
      {"no shield, no armor", 0, 0, 30, 0, 70, 30, none, none},
      {"negative damage without shield heals nothing", 0, 0, -10, 0, 100, -10, none, none},
      {"negative damage grows the shield", 10, 0, -5, 15, 100, 0, none, none},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine::Get().Reset();
    MakeAgent(100.0f, c.shields);
    health->armor = c.armor;
    health->TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(health->shields, c.wantShields);
    EXPECT_FLOAT_EQ(health->health, c.wantHealth);
    EXPECT_FLOAT_EQ(health->lastDamage, c.wantLastDamage);
    // The hit message carries the damage as dealt, before shield and armor take their share.
    EXPECT_FLOAT_EQ(listener->ValueOf("hit"), c.damage);
    EXPECT_TRUE(health->isTakingDamage);
    // NaN cannot be compared for equality, so these rows check that no message came at all.
    if (std::isnan(c.wantShieldMessage)) EXPECT_EQ(listener->Count("shield"), 0);
    else EXPECT_FLOAT_EQ(listener->ValueOf("shield"), c.wantShieldMessage);
    if (std::isnan(c.wantAvoided)) EXPECT_EQ(listener->Count("avoided"), 0);
    else EXPECT_FLOAT_EQ(listener->ValueOf("avoided"), c.wantAvoided);
  }
}

TEST_F(HealthTest, DamageThatIsNotAFiniteNumberIsIgnored) {
  MakeAgent();
  GameObject* shooter = Make("Shooter");
  health->TakeDamage(std::numeric_limits<float>::quiet_NaN());
  health->TakeDamage(std::numeric_limits<float>::infinity());
  // The call that names an attacker has to reject such values too. A NaN let into health would
  // spoil every later comparison with it.
  health->TakeDamageWithData(-std::numeric_limits<float>::infinity(), shooter);
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  EXPECT_TRUE(health->alive);
  EXPECT_FALSE(health->isTakingDamage);
  EXPECT_EQ(listener->Count("hit"), 0);
  EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 100.0f);
}

TEST_F(HealthTest, GodModeIgnoresHitsButNotKill) {
  MakeAgent();
  health->godMode = true;
  health->TakeDamage(50.0f);
  health->Damage(50.0f);
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  EXPECT_EQ(listener->Count("hit"), 0);
  // Kill bypasses god mode, which blocks both TakeDamage and Damage.
  health->Kill();
  EXPECT_FALSE(health->alive);
  EXPECT_FLOAT_EQ(health->health, 0.0f);
}

TEST_F(HealthTest, PercentageRoundsHalvesToEvenAndStaysZeroWithoutMaximum) {
  MakeAgent(200.0f);
  // With a maximum of 200, 25 is 12.5 percent and rounds down to 12, while 27 is 13.5 percent and
  // rounds up to 14. Negative health gives 0, and 300 gives 150.
  const std::pair<float, float> table[] = {{25, 12}, {27, 14}, {-10, 0}, {300, 150}, {200, 100}};
  for (auto [hp, want] : table) {
    health->health = hp;
    EXPECT_FLOAT_EQ(health->GetHealthPercentage(), want) << "health " << hp;
  }
  // No upper clamp, however far above the maximum: never wrapped into a negative whole number.
  health->maxHealth = 1.0f;
  // Gives 1e12 percent, far beyond what a 32-bit integer can hold.
  health->health = 1e10f;
  EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 1e12f);
  for (float max : {0.0f, -5.0f}) {
    health->maxHealth = max;
    health->health = 10.0f;
    EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.0f) << "maximum " << max;
  }
}

TEST_F(HealthTest, DeathMessageAndEffectFollowAtTheNextCheckOnce) {
  MakeAgent();
  health->TakeDamage(150.0f);
  EXPECT_FALSE(health->alive);  // dead at once
  // The agent is already dead, but the message waits for the repeating check.
  EXPECT_EQ(listener->Count("death"), 0);
  Seconds(1.2f);  // the delayed start, then the first 0.1 s check
  EXPECT_EQ(listener->Count("death"), 1);
  EXPECT_EQ(DeathEffects(), 1);

  // Enabling the module again while dead re-runs the check but not the death sequence.
  for (int i = 0; i < 3; ++i) {
    health->SetEnabled(false);
    health->SetEnabled(true);
    Seconds(1.5f);
  }
  EXPECT_EQ(listener->Count("death"), 1);
  EXPECT_EQ(DeathEffects(), 1);
  // The check has ended itself, so a dead agent does not keep a timer running.
  EXPECT_FALSE(health->IsInvoking("CheckHealth"));
}

TEST_F(HealthTest, KillSendsTheDeathMessageOnceAndTheEffectAtTheCheck) {
  MakeAgent();
  Seconds(1.2f);  // checks running
  health->Kill();
  // Kill also sets regeneration to zero and reports it, so a dead agent does not heal.
  EXPECT_FLOAT_EQ(listener->ValueOf("regenRate"), 0.0f);
  // Unlike death by damage, Kill sends the message inside the call and leaves only the effect to
  // the check, which must not send the message again.
  EXPECT_EQ(listener->Count("death"), 1);
  EXPECT_EQ(DeathEffects(), 0);
  Seconds(0.5f);
  EXPECT_EQ(listener->Count("death"), 1);
  EXPECT_EQ(DeathEffects(), 1);
  // Killing an agent that is already dead announces nothing new.
  health->Kill();
  EXPECT_EQ(listener->Count("death"), 1);
}

TEST_F(HealthTest, RevivedAgentDiesProperlyAgain) {
  MakeAgent();
  health->TakeDamage(200.0f);
  Seconds(1.2f);
  ASSERT_EQ(listener->Count("death"), 1);

  health->Revive();
  EXPECT_TRUE(health->alive);
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  EXPECT_EQ(listener->Count("revive"), 1);
  EXPECT_EQ(LogCount("Requested Effect 'ReviveEffect'"), 1);
  health->TakeDamage(200.0f);
  // The checks are running again after the revival, so 0.3 seconds is enough here, where the first
  // death needed the delayed start as well.
  Seconds(0.3f);
  EXPECT_EQ(listener->Count("death"), 2);
  EXPECT_EQ(DeathEffects(), 2);

  // On a dead agent this revives as well and sets the maximum to 40, so the 45 damage below is
  // deadly.
  health->SetNewHealth(40.0f);
  EXPECT_TRUE(health->alive);
  EXPECT_FLOAT_EQ(health->maxHealth, 40.0f);
  health->TakeDamage(45.0f);
  Seconds(0.3f);
  EXPECT_EQ(listener->Count("death"), 3);
}

TEST_F(HealthTest, TakingDamageLastsTwoSecondsAfterTheLatestHit) {
  MakeAgent();
  health->TakeDamage(1.0f);
  Seconds(1.5f);
  health->TakeDamage(1.0f);
  // This is 3.4 seconds after the first hit but only 1.9 after the second. If the first hit's
  // timer were still running, the flag would have dropped at 2 seconds.
  Seconds(1.9f);
  EXPECT_TRUE(health->isTakingDamage);
  Seconds(0.2f);
  EXPECT_FALSE(health->isTakingDamage);
}

TEST_F(HealthTest, ShieldRegenerationStopsAtTheAuthoredShield) {
  MakeAgent(100.0f, 50.0f);
  health->shieldRegenRate = 5.0f;
  health->SetEnabled(false);
  health->SetEnabled(true);  // the delayed start reads the rate
  health->TakeDamage(12.0f);
  EXPECT_FLOAT_EQ(health->shields, 38.0f);
  // Ten seconds at 5 per second would bring 38 far past 50, so the result shows the limit and not
  // the rate.
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(health->shields, 50.0f);
  health->Kill();
  health->Revive();
  EXPECT_FLOAT_EQ(health->shields, 50.0f);
}

TEST_F(HealthTest, HealthRegenerationAndHealingStopAtTheMaximum) {
  MakeAgent();
  health->healthRegenRate = 7.0f;
  health->SetEnabled(false);
  health->SetEnabled(true);
  health->TakeDamage(20.0f);
  Seconds(2.5f);  // delayed start at 1 s, first tick at 2 s
  EXPECT_FLOAT_EQ(health->health, 87.0f);
  // Three more ticks of 7 lead from 87 to 94 and then to the limit, where 101 would exceed the
  // maximum.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  health->HealHealth(50.0f);
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  health->HealHealth(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(health->health, 100.0f);
}

TEST_F(HealthTest, CustomHealthCodeKeepsTheRegenerationItWasGiven) {
  MakeAgent();
  health->useCustomHealthCode = true;
  // Asked for before the delayed start, which must not drop it.
  health->SetNewHealthRegen(5.0f);
  health->TakeDamage(20.0f);
  Seconds(3.5f);
  // 80 after the hit plus three ticks of 5. No damage function is named here, so TakeDamage still
  // lowers health itself.
  EXPECT_FLOAT_EQ(health->health, 95.0f);

  // Reviving a living agent re-arms its death check, not its regeneration away.
  health->Revive();
  health->TakeDamage(30.0f);
  Seconds(2.5f);
  // Without regeneration health could be no more than 70 after this hit.
  EXPECT_FLOAT_EQ(health->health, 80.0f);
}

TEST_F(HealthTest, AttackerAndItsFactionAreRecordedPerHit) {
  MakeAgent();
  GameObject* red = Make("Red");
  red->AddComponent<vandrel::Identity>()->faction = "Red";
  GameObject* nameless = Make("Nameless");

  health->TakeDamageWithData(5.0f, red);
  EXPECT_EQ(health->GetLastAttacker(), red);
  EXPECT_EQ(health->lastAttackerFaction, "Red");

  // A new attacker without identity must not inherit the previous attacker's faction.
  health->TakeDamageWithData(5.0f, nameless);
  EXPECT_EQ(health->GetLastAttacker(), nameless);
  EXPECT_EQ(health->lastAttackerFaction, "");

  health->TakeDamageWithData(5.0f, red);
  // The module must not hand out a pointer to a destroyed attacker; from here on it reports none.
  platform::Object::DestroyImmediate(red);
  EXPECT_EQ(health->GetLastAttacker(), nullptr);
  health->TakeDamageWithData(5.0f, nullptr);
  EXPECT_EQ(health->GetLastAttacker(), nullptr);
  EXPECT_EQ(health->lastAttackerFaction, "");
  // Four hits of 5, including the one without an attacker, which hurts just the same.
  EXPECT_FLOAT_EQ(health->health, 80.0f);

  health->Damage(5.0f);
  EXPECT_EQ(health->GetLastAttacker(), nullptr);
}

TEST_F(HealthTest, HitTurnsTheAgentTowardTheAttackerOrBehindItWithoutOne) {
  // Built by hand, because turning needs the movement and target modules that MakeAgent leaves
  // out. No listener exists in this test.
  agent = Make("Agent");
  agent->AddComponent<vandrel::PerformanceCache>();
  auto* move = agent->AddComponent<vandrel::MovementController>();
  agent->AddComponent<vandrel::TargetController>();
  health = agent->AddComponent<Health>();
  Frames(1);
  GameObject* shooter = Make("Shooter", {5, 3, 5});
  health->TakeDamageWithData(1.0f, shooter);
  EXPECT_EQ(move->rotDestination, Vector3(5, 0, 5));  // brought to the agent's height
  platform::Object::DestroyImmediate(shooter);

  // A gone attacker counts as none: with no target either, the agent looks behind itself.
  health->TakeDamageWithData(1.0f, health->GetLastAttacker());
  // The agent stands at the origin facing along positive z, so this point lies 2 units behind it.
  EXPECT_EQ(move->rotDestination, Vector3(0, 0, -2));
  EXPECT_FLOAT_EQ(health->health, 98.0f);
}

TEST_F(HealthTest, CustomHealthCodeReceivesTheHitInstead) {
  MakeAgent();
  health->useCustomHealthCode = true;
  health->myDamageFunctionName = "OnCustomDamage";
  GameObject* shooter = Make("Shooter");
  health->TakeDamageWithData(30.0f, shooter);
  // The named function takes over the hit, so the module leaves health alone, yet it still records
  // the attacker.
  EXPECT_FLOAT_EQ(health->health, 100.0f);
  EXPECT_FLOAT_EQ(listener->ValueOf("custom"), 30.0f);
  EXPECT_EQ(health->GetLastAttacker(), shooter);
}

// An authored event name that reaches the health module again ends with one error line naming it.
TEST_F(HealthTest, EventNamesThatCallTheModuleBackEndWithOneErrorLine) {
  // The name is both the message to send and the method that act calls, so the method's own event
  // leads straight back into it. The lambdas capture nothing and so convert to plain function
  // pointers.
  struct Case {
    const char* name;
    void (*author)(vandrel::CustomScriptEvents&, const char*);
    void (*act)(Health&);
  };
  const Case cases[] = {
      {"Damage", [](vandrel::CustomScriptEvents& e, const char* n) { e.functionOnHit = n; },
       [](Health& h) { h.Damage(1.0f); }},
      {"HealHealth", [](vandrel::CustomScriptEvents& e, const char* n) { e.functionOnHealHealth = n; },
       [](Health& h) { h.HealHealth(1.0f); }},
      {"SetNewHealth", [](vandrel::CustomScriptEvents& e, const char* n) { e.functionOnSetNewHealth = n; },
       [](Health& h) { h.SetNewHealth(50.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine::Get().Reset();
    MakeAgent();
    // Has to follow MakeAgent, which fills in the event names and would overwrite functionOnHit.
    c.author(health->customScriptEvents, c.name);
    c.act(*health);
    Frames(3);
    // The chain must be cut with a single line, not one line for each level of the recursion.
    EXPECT_EQ(LogCount(std::string("Call of ") + c.name + " on 'Agent' dropped"), 1) << AllLogs();
  }
}

}  // namespace
