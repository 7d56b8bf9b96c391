/*
 * Runs a melee module and its blade against live agents and checks the timing of an attack phase,
 * who may be harmed, and what each kind of struck object receives. Damage comes from contact: the
 * module makes the weapon live, and a hit counts when the moved blade meets a solid collider. In
 * the timed tests a helper turns the attack message into a swing; elsewhere the test places the
 * blade by hand and returns it to rest, so that the next strike is a fresh contact. A plain blow
 * takes 15 health.
 */
#include <memory>
#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/combat/instant_kill_hit_area.h"
#include "agents/combat/melee_attack_basic.h"
#include "agents/combat/melee_weapon.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::AgentBuilder;
using vandrel::Health;
using vandrel::MeleeAttackBasic;
using vandrel::MeleeWeapon;
using vandrel::TargetController;

// Rest pose of the blade: raised above every head, touching nothing.
const Vector3 kBladeRest{0, 3, 0};
// Swung pose: at chest height, reaching 0.9 to 1.7 ahead of the wielder.
const Vector3 kBladeSwung{0, 1, 1.3f};

// The wielder's authored swing: the attack message brings the blade down, and 0.3 s later it is
// raised again, so that each attack is a new contact.
class Swing : public platform::Behaviour {
 public:
  // Tested before each use, because a Ref turns false once its object is gone.
  platform::Ref<GameObject> blade;
  std::vector<float> swings;  // times of the attack messages
  // Invoke finds Raise by name in this table, so both calls must be bound: without the second the
  // blade would stay down and later attacks would make no new contact.
  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("Swing", &Swing::DoSwing);
    t.Bind("Raise", &Swing::Raise);
  }
  void DoSwing() {
    swings.push_back(platform::Time::time);
    if (blade) blade->transform().SetLocalPosition(kBladeSwung);
    Invoke("Raise", 0.3f);
  }
  void Raise() {
    if (blade) blade->transform().SetLocalPosition(kBladeRest);
  }
};

// Records when its agent was hit.
class HitLog : public platform::Behaviour {
 public:
  std::vector<float> hits;
  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("OnHit", &HitLog::OnHit);
  }
  void OnHit(float damage) {
    (void)damage;
    hits.push_back(platform::Time::time);
  }
};

// Counts the hit effects created, by kind: 0 for actors, 1 for anything else.
int effectsMade[2] = {0, 0};
// Counting happens in Awake, so each copy counts itself once. `kind` indexes effectsMade unchecked
// and has to be 0 or 1; it is set on the template, and copies are expected to carry it by the time
// they wake.
class HitEffect : public platform::Behaviour {
 public:
  int kind = 0;
  void Awake() override { ++effectsMade[kind]; }
};

// Records the damage messages a struck object is sent.
class StruckListener : public platform::Behaviour {
 public:
  std::vector<float> received;
  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("OnStruck", &StruckListener::OnStruck);
  }
  void OnStruck(float amount) { received.push_back(amount); }
};

class MeleeAttackTest : public testsupport::EngineTest {
 protected:
  // A standing agent with a solid capsule, health and the given faction; it wakes in Build.
  AgentBuilder Body(const std::string& name, const std::string& faction, Vector3 at) {
    // Leaving the agent inactive lets a test add modules and set fields first, so that everything
    // is in place when the parts wake together in Build.
    AgentBuilder b(name);
    b.At(at)
        .AuthoredInactive()
        .With<platform::CapsuleCollider>([](auto& c) {
          c.center = {0, 1, 0};
        })
        .With<vandrel::Identity>()
        .With<Health>()
        .Faction(faction);
    return b;
  }

  // A blade model on `wielder`: a thin box and its weapon, at rest.
  static GameObject* AddBlade(GameObject& wielder, const std::string& name = "Blade") {
    GameObject* blade = GameObject::Create(name);
    blade->transform().SetParent(&wielder.transform(), false);
    // The box is 0.2 high, so at rest it spans 2.9 to 3.1, clear of the 2 high capsules.
    blade->transform().SetLocalPosition(kBladeRest);
    blade->AddComponent<platform::BoxCollider>()->size = {0.2f, 0.2f, 0.8f};
    blade->AddComponent<MeleeWeapon>();
    return blade;
  }

  // A collider part of `owner`, at `at`: a body of its own with health, a hit area, or a sensor.
  enum class Part { Body, HitArea, Sensor };
  static GameObject* AddPart(GameObject& owner, Part part, Vector3 at) {
    // `at` is a world position, set after parenting so that the owner's place does not shift it.
    // The part gets no Health here, so damage can show only on the owner's.
    GameObject* go = GameObject::Create(owner.name + " part");
    go->transform().SetParent(&owner.transform(), true);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<platform::BoxCollider>();
    if (part == Part::HitArea) go->AddComponent<vandrel::InstantKillHitArea>();
    if (part == Part::Sensor) box->isTrigger = true;
    return go;
  }
};

TEST_F(MeleeAttackTest, MeleeAgentWalksUpToItsTargetAndKillsItOnItsOwnTiming) {
  GameObject* ground = Make("Ground", {0, -0.5f, 0});
  ground->AddComponent<platform::BoxCollider>()->size = {40, 1, 40};

  AgentBuilder preyBuild = Body("Prey", "Red", {0, 0, 0});
  // Exactly three blows of 15, so the number of swings until death is known.
  preyBuild.Get<Health>()->health = 45.0f;
  preyBuild.Get<Health>()->customScriptEvents.functionOnHit = "OnHit";
  HitLog* hits = preyBuild.object().AddComponent<HitLog>();
  GameObject* prey = preyBuild.Build();

  AgentBuilder hunterBuild = Body("Hunter", "Blue", {0, 0, -8});
  hunterBuild
      .With<vandrel::Awareness>([](auto& a) {
        a.sightRange = 20.0f;
        a.memoryResetTime = 60.0f;  // a wiped sight memory would drop the target for a moment
      })
      .With<TargetController>([](auto& t) {
        t.enableMeleeCombat = true;
        t.meleeRange = 2.5f;
      })
      .With<vandrel::MovementController>([](auto& m) {
        // Has to lie below meleeRange, or the hunter would halt before it may attack, and within
        // the swung blade's reach of 0.9 to 1.7, so that a swing meets the prey.
        m.stopDistance = 1.5f;
        m.topSpeed = 4.0f;
      })
      .With<vandrel::Brain>([](vandrel::Brain& brain) {
        brain.updateInterval = 0.5f;
        vandrel::AIActions& chase = brain.AddBlankAction();
        chase.Name = "Close in";
        chase.targetingConditions.TargetInSight = true;
        chase.engagementActions.doChaseTarget = true;
        chase.engagementActions.doTurnTowardsEnemy = true;
      })
      .Faction("Blue", {"Red"}, {"Blue"});
  GameObject& hunter = hunterBuild.object();
  GameObject* blade = AddBlade(hunter);
  auto* swing = hunter.AddComponent<Swing>();
  swing->blade = blade;
  auto* melee = hunter.AddComponent<MeleeAttackBasic>();
  melee->meleeWeaponModel = blade;
  melee->sendFunction = true;
  // Names the call bound by Swing; sending it is what moves the blade, and the blade's contact
  // does the damage.
  melee->functionOnAttack = "Swing";
  hunterBuild.Build();

  float phaseStart = -1.0f;
  float damageOn = -1.0f;
  // Steps one frame at a time and notes when each state is first seen, so the times are good to
  // one frame; -1 means not seen yet. The limit of 1500 frames ends the loop if the prey never
  // dies, and meleeWeapon is tested because it may not be set at first.
  for (int frame = 0; frame < 1500 && prey->GetComponent<Health>()->alive; ++frame) {
    Frames(1);
    if (phaseStart < 0 && melee->isAttacking) phaseStart = platform::Time::time;
    if (damageOn < 0 && melee->meleeWeapon && melee->meleeWeapon->damageEnabled) damageOn = platform::Time::time;
  }
  ASSERT_FALSE(prey->GetComponent<Health>()->alive) << AllLogs();
  ASSERT_GE(phaseStart, 0.0f);
  EXPECT_LT(platform::Vec3::Distance(hunter.transform().position(), prey->transform().position()),
            2.5f);  // it walked in
  // Damage goes on 0.5 s into the phase, well before the first blow at 1.2 s, so the blade is
  // already live when it comes down.
  EXPECT_NEAR(damageOn - phaseStart, 0.5f, 0.03f);
  // Three blows of 15, one attack each 1.2 s from the phase's start, each landing in the step after it.
  ASSERT_EQ(swing->swings.size(), 3u);
  ASSERT_EQ(hits->hits.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(swing->swings[i] - phaseStart, 1.2f * static_cast<float>(i + 1), 0.03f);
    EXPECT_NEAR(hits->hits[i] - swing->swings[i], 0.0f, 0.05f);
  }
  EXPECT_EQ(prey->GetComponent<Health>()->GetLastAttacker(), nullptr);  // no attacker info was authored

  // With its target dead the phase ends at the tick after the next pick, the blade cold.
  Seconds(1.0f);
  EXPECT_FALSE(melee->isAttacking);
  EXPECT_FALSE(melee->meleeWeapon->damageEnabled);
  // Longer than two attack intervals of 1.2 s, so a swing still scheduled would show.
  Seconds(3.0f);
  EXPECT_EQ(swing->swings.size(), 3u);
}

TEST_F(MeleeAttackTest, BladeSparesItsWielderAndAlliesThroughEveryColliderAndStrikesEnemies) {
  AgentBuilder wielderBuild = Body("Wielder", "Blue", {0, 0, 0});
  GameObject& wielder = wielderBuild.object();
  GameObject* blade = AddBlade(wielder);
  auto* melee = wielder.AddComponent<MeleeAttackBasic>();
  melee->meleeWeaponModel = blade;
  wielderBuild.Build();
  GameObject* ally = Body("Ally", "Blue", {20, 0, 0}).Build();
  GameObject* enemy = Body("Enemy", "Red", {-20, 0, 0}).Build();
  Frames(1);
  ASSERT_TRUE(melee->meleeWeapon);
  EXPECT_EQ(melee->meleeWeapon->myFaction, "Blue");
  EXPECT_EQ(melee->meleeWeapon->self.get(), &wielder);
  // Called once: the weapon is expected to stay live through all the cases, so the zeros in the
  // table come from what was struck and not from a cold blade. The last two enemy rows would fail
  // if it had gone cold.
  melee->EnableMeleeWeaponDamage();

  struct Case {
    const char* name;
    GameObject* owner;
    Part part;
    float damage;  // to the owner's health
  };
  const Case cases[] = {
      {"the wielder's own body", &wielder, Part::Body, 0.0f},
      {"a hit area of the wielder", &wielder, Part::HitArea, 0.0f},
      {"an ally's body", ally, Part::Body, 0.0f},
      {"an ally's hit area", ally, Part::HitArea, 0.0f},
      {"an enemy's sensor", enemy, Part::Sensor, 0.0f},
      {"an enemy's body", enemy, Part::Body, 15.0f},
      {"an enemy's hit area", enemy, Part::HitArea, 9999.0f},
  };
  // Each part gets its own place, 5 apart from x -35 on and at height 10, away from the agents, so
  // the blade touches one collider at a time. x advances only when a part is made.
  float x = -40.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Health* health = c.owner->GetComponent<Health>();
    // Large enough that 9999 still leaves 1: the owner survives the hit area, and the loss can be
    // read as a difference.
    health->health = 10000.0f;
    // A body is the owner's own capsule; other parts are colliders placed on their own.
    Vector3 strike = c.owner->transform().position() + Vector3{0, 1, 0};
    if (c.part != Part::Body) strike = AddPart(*c.owner, c.part, {x += 5.0f, 10, 30})->transform().position();
    blade->transform().SetPosition(strike);
    Frames(2);
    EXPECT_FLOAT_EQ(10000.0f - health->health, c.damage);
    // Two frames at rest end the contact, so the next strike begins a new one.
    blade->transform().SetLocalPosition(kBladeRest);
    Frames(2);
  }
}

TEST_F(MeleeAttackTest, SwappedWeaponIsToldItsSide) {
  AgentBuilder wielderBuild = Body("Wielder", "Blue", {0, 0, 0});
  GameObject& wielder = wielderBuild.object();
  GameObject* blade = AddBlade(wielder);
  auto* melee = wielder.AddComponent<MeleeAttackBasic>();
  melee->meleeWeaponModel = blade;
  wielderBuild.Build();
  GameObject* ally = Body("Ally", "Blue", {20, 0, 0}).Build();
  GameObject* enemy = Body("Enemy", "Red", {-20, 0, 0}).Build();
  Frames(1);

  GameObject* axe = AddBlade(wielder, "Axe");
  melee->meleeWeaponModel = axe;
  // Picks up the axe's MeleeWeapon after the model was changed and gives it the wielder's faction.
  // Damage is enabled only afterwards, so that it is the axe that goes live and not the blade it
  // replaced.
  melee->UpdateAllWeapons();
  ASSERT_EQ(melee->meleeWeapon.get(), axe->GetComponent<MeleeWeapon>());
  EXPECT_EQ(melee->meleeWeapon->myFaction, "Blue");
  melee->EnableMeleeWeaponDamage();
  Frames(1);
  for (GameObject* struck : {ally, enemy}) {
    axe->transform().SetPosition(struck->transform().position() + Vector3{0, 1, 0});
    Frames(2);
    axe->transform().SetLocalPosition(kBladeRest);
    Frames(2);
  }
  // Untouched although the axe was live, as the enemy's loss of 15 confirms; the faction is what
  // tells the two apart.
  EXPECT_FLOAT_EQ(ally->GetComponent<Health>()->health, 100.0f);
  EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->health, 85.0f);
}

TEST_F(MeleeAttackTest, PhaseCutShortLeavesNothingLiveAndTheNextOneStartsAfresh) {
  struct Case {
    const char* name;
    void (*end)(TargetController&);
    void (*resume)(TargetController&);
  };
  const Case cases[] = {
      {"the target leaves melee range", [](TargetController& t) { t.canMeleeAttack = false; },
       [](TargetController& t) { t.canMeleeAttack = true; }},
      {"targeting is switched off", [](TargetController& t) { t.SetEnabled(false); },
       [](TargetController& t) { t.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentBuilder b = Body(c.name, "Blue", {0, 0, 0});
    b.With<TargetController>([](auto& t) {
      // With custom targeting the test's own writes to canMeleeAttack stand, so a phase can start
      // with no enemy in the scene.
      t.useCustomTargetCode = true;
      t.enableMeleeCombat = true;
    });
    GameObject* blade = AddBlade(b.object());
    auto* swing = b.object().AddComponent<Swing>();
    auto* melee = b.object().AddComponent<MeleeAttackBasic>();
    melee->meleeWeaponModel = blade;
    melee->sendFunction = true;
    melee->functionOnAttack = "Swing";
    GameObject* agent = b.Build();
    auto* targeting = agent->GetComponent<TargetController>();
    targeting->canMeleeAttack = true;

    Seconds(0.15f);  // the first tick (0.1 s) started a phase
    ASSERT_TRUE(melee->isAttacking);
    c.end(*targeting);
    // Damage would have gone on at 0.5 s and the first swing come at 1.2 s, so after 1.5 s more
    // either would show if it were still scheduled.
    Seconds(1.5f);  // past the damage delay and the first attack's time
    EXPECT_FALSE(melee->isAttacking);
    EXPECT_FALSE(melee->meleeWeapon->damageEnabled);
    EXPECT_TRUE(swing->swings.empty());

    c.resume(*targeting);
    Seconds(0.15f);
    EXPECT_TRUE(melee->isAttacking);
    // Read a little after the phase really began, since the tick falls somewhere in the 0.15 s
    // just run; hence the wide tolerance. The 1.3 s that follow take in the first attack at 1.2 s
    // but not a second at 2.4 s.
    const float start = platform::Time::time;
    Seconds(1.3f);
    EXPECT_TRUE(melee->meleeWeapon->damageEnabled);
    ASSERT_EQ(swing->swings.size(), 1u);
    EXPECT_NEAR(swing->swings[0] - start, 1.2f, 0.15f);
    platform::Object::Destroy(agent);
    Frames(1);
  }
}

TEST_F(MeleeAttackTest, WithoutAWeaponTheModuleSaysSoAndNeverAttacks) {
  struct Case {
    const char* name;
    bool model;
    const char* line;
  };
  const Case cases[] = {
      {"no model", false, "' does not have a Melee weapon! Please insert attached melee model"},
      {"a model without weapon", true, "Your attached melee weapon model does not have a MELEE WEAPON component!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentBuilder b = Body(c.name, "Blue", {0, 0, 0});
    b.With<TargetController>([](auto& t) {
      t.useCustomTargetCode = true;
      t.enableMeleeCombat = true;
    });
    auto* melee = b.object().AddComponent<MeleeAttackBasic>();
    if (c.model) melee->meleeWeaponModel = Make("Bare stick");
    GameObject* agent = b.Build();
    // Attacking is allowed, so the missing weapon is the only thing left to hold the module back.
    agent->GetComponent<TargetController>()->canMeleeAttack = true;
    Seconds(2.0f);
    // Exactly one line in 2 s: the complaint must not be repeated at each tick.
    EXPECT_EQ(LogCount(c.line), 1) << AllLogs();
    EXPECT_FALSE(melee->isAttacking);
    platform::Object::Destroy(agent);
    Frames(1);
  }
}

TEST_F(MeleeAttackTest, EachKindOfStruckObjectGetsItsShareOfDamageMessageAndEffect) {
  AgentBuilder wielderBuild = Body("Wielder", "Blue", {0, 0, 0});
  GameObject& wielder = wielderBuild.object();
  GameObject* blade = AddBlade(wielder);
  auto* weapon = blade->GetComponent<MeleeWeapon>();
  weapon->onHitFunctionName = "OnStruck";
  GameObject* effects[2] = {GameObject::CreateTemplate("Spark"), GameObject::CreateTemplate("Dust")};
  for (int kind = 0; kind < 2; ++kind) effects[kind]->AddComponent<HitEffect>()->kind = kind;
  weapon->onHitEffect = effects[0];
  weapon->onHitEffectNonActor = effects[1];
  auto* melee = wielder.AddComponent<MeleeAttackBasic>();
  melee->meleeWeaponModel = blade;
  wielderBuild.Build();
  GameObject* enemy = Body("Enemy", "Red", {-20, 0, 0}).Build();
  Frames(1);

  struct Case {
    const char* name;
    GameObject* struck;
    float damage;    // to the enemy
    int messages;    // damage messages the struck object receives
    int effects[2];  // actor, non-actor
  };
  GameObject* box = Make("Crate", {20, 0, 20});
  box->AddComponent<platform::BoxCollider>()->center = {0, 1, 0};  // at chest height, like the bodies
  GameObject* weakSpot = Make("Loose weak spot", {-20, 0, 20});
  weakSpot->AddComponent<platform::BoxCollider>()->center = {0, 1, 0};
  weakSpot->AddComponent<vandrel::InstantKillHitArea>();
  // `onHitFunctionName` is set for all three, yet the crate gets no message, having neither health
  // nor a hit area. The weak spot counts as an actor through its hit area alone, and its message
  // still carries 15, not 9999.
  const Case cases[] = {
      {"an enemy: damage, then the message, then the actor effect", enemy, 15.0f, 1, {1, 0}},
      {"an object without health: only the other effect", box, 0.0f, 0, {0, 1}},
      {"a hit area with no health above it: the message and the actor effect", weakSpot, 0.0f, 1, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters are global and would otherwise carry over from one case to the next.
    effectsMade[0] = effectsMade[1] = 0;
    auto* listener = c.struck->AddComponent<StruckListener>();
    Health* health = enemy->GetComponent<Health>();
    health->health = 100.0f;
    melee->EnableMeleeWeaponDamage();
    blade->transform().SetPosition(c.struck->transform().position() + Vector3{0, 1, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(100.0f - health->health, c.damage);
    ASSERT_EQ(static_cast<int>(listener->received.size()), c.messages);
    for (float amount : listener->received) EXPECT_FLOAT_EQ(amount, 15.0f);
    EXPECT_EQ(effectsMade[0], c.effects[0]);
    EXPECT_EQ(effectsMade[1], c.effects[1]);
    blade->transform().SetLocalPosition(kBladeRest);
    Frames(2);
    // Taken off at once rather than at the end of a frame, so no listener outlives its case.
    platform::Object::DestroyImmediate(listener);
  }

  // Dropped from the hand, the blade goes cold at its next contact and strikes nothing.
  blade->transform().SetParent(nullptr, true);
  blade->transform().SetPosition(enemy->transform().position() + Vector3{0, 1, 0});
  Frames(2);
  EXPECT_FALSE(weapon->damageEnabled);
  // The last case reset the enemy to 100 and struck elsewhere, so this value shows that the
  // dropped blade took nothing.
  EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->health, 100.0f);
}

}  // namespace
