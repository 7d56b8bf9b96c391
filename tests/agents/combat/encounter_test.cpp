// The road of one encounter, end to end: the hunter's awareness sees the prey, target selection
// picks it and allows a ranged attack, the brain moves the hunter toward it, the ranged module fires
// pooled projectiles, their impact damages the prey's health, and at no health left the prey plays
// its death effect and its authored script hears the death message.

#include <memory>

#include "agents/brain/brain.h"
#include "agents/combat/damage_on_impact.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// The prey's authored script.
class DeathListener : public platform::Behaviour {
 public:
  // A count, not a flag, so that a death message sent twice would fail the test.
  int deaths = 0;
  float lastHit = 0.0f;
  // Health sends its messages by name, so these strings must match the ones the test writes into
  // customScriptEvents. The base class binds its own calls first.
  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("OnDeath", &DeathListener::OnDeath);
    t.Bind("OnHit", &DeathListener::OnHit);
  }
  void OnDeath() { ++deaths; }
  void OnHit(float damage) { lastHit = damage; }
};

// Both agents come from the same MakeAgent and differ only in name, faction and place. What makes
// one the hunter is added in the test itself.
class EncounterTest : public testsupport::EngineTest {
 protected:
  GameObject* MakeAgent(const char* name, const char* faction, const char* enemy, Vector3 at) {
    return vandrel::AgentBuilder(*Make(name, at))
        .With<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
          // Lifts the capsule by 1, because the agent's position marks its feet.
          c.center = {0, 1, 0};
        })
        .With<vandrel::Identity>()
        .With<vandrel::Awareness>([](vandrel::Awareness& a) { a.sightRange = 40.0f; })
        .With<vandrel::TargetController>()
        .With<vandrel::Health>()
        .Faction(faction, {enemy}, {faction})
        .Build();
  }

  // Makes the bullet template and a pool of ten. The returned pointer must also be the weapon's
  // bulletToFire, so that the weapon and the pool slot name the same template.
  GameObject* MakeBulletPool() {
    GameObject* bullet = GameObject::CreateTemplate("Bullet");
    auto* col = bullet->AddComponent<platform::SphereCollider>();
    col->radius = 0.1f;
    // The bullet is a trigger on a kinematic body without gravity: it passes through what it
    // touches instead of pushing it, and it does not drop on the way.
    col->isTrigger = true;
    auto* rb = bullet->AddComponent<platform::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    bullet->AddComponent<vandrel::AttackerInfo>();
    bullet->AddComponent<vandrel::Projectile>();
    auto* impact = bullet->AddComponent<vandrel::DamageOnImpact>();
    impact->destroyOnImpact = true;
    impact->autoDestroy = true;
    auto* pool = Make("Object Pool")->AddComponent<vandrel::ObjectPool>();
    vandrel::ObjectPool::ObjectsToPool slot;
    slot.PoolObject = bullet;
    slot.AmountToPool = 10;
    pool->objectsToPool.push_back(slot);
    return bullet;
  }
};

TEST_F(EncounterTest, HunterKillsPreyAndThePreysScriptHearsOfIt) {
  GameObject* ground = Make("Ground", {0, -0.5f, 0});
  // The box is 1 thick and centred at y = -0.5, which puts its top at y = 0 under the agents'
  // feet. It reaches 30 from the centre on each side, beyond both starting points.
  ground->AddComponent<platform::BoxCollider>()->size = {60, 1, 60};
  GameObject* bullet = MakeBulletPool();

  GameObject* hunter = MakeAgent("Hunter", "Blue", "Red", {0, 0, -15});
  hunter->GetComponent<vandrel::TargetController>()->enableRangedCombat = true;
  // Shorter than the starting distance of 30, so the hunter has to close in by about 10 before it
  // may shoot. The stop distance of 8 lies well inside this range.
  hunter->GetComponent<vandrel::TargetController>()->shootRange = 20.0f;
  auto* move = hunter->AddComponent<vandrel::MovementController>();
  move->stopDistance = 8.0f;
  auto* brain = hunter->AddComponent<vandrel::Brain>();
  brain->updateInterval = 0.5f;
  auto chase = std::make_shared<vandrel::AIActions>();
  chase->Name = "Chase";
  // The chase depends on sight, so movement starts only after awareness and target selection have
  // done their part.
  chase->targetingConditions.TargetInSight = true;
  chase->engagementActions.doChaseTarget = true;
  chase->engagementActions.doTurnTowardsEnemy = true;
  brain->aiActions.push_back(chase);
  // Shots leave straight ahead at chest height: the brain's facing does the aiming.
  GameObject* muzzle = Make("Muzzle", {0, 1.2f, -14.3f});
  // The muzzle is placed in world space, 0.7 ahead of the hunter, and then parented so that it
  // moves and turns with it.
  muzzle->transform().SetParent(&hunter->transform());
  auto* ranged = hunter->AddComponent<vandrel::RangedAttackBasic>();
  ranged->shootPosition = &muzzle->transform();
  ranged->bulletToFire = bullet;

  GameObject* prey = MakeAgent("Prey", "Red", "Blue", {0, 0, 15});
  auto* preyHealth = prey->GetComponent<vandrel::Health>();
  // Two hits of 15 use this up.
  preyHealth->health = 30.0f;
  preyHealth->effectOnDeath = "Die";
  preyHealth->customScriptEvents.functionOnDeath = "OnDeath";
  preyHealth->customScriptEvents.functionOnHit = "OnHit";
  auto* effects = prey->AddComponent<vandrel::EffectsBuilder>();
  vandrel::EffectsBuilder::Effects die;
  // Must equal effectOnDeath above, because the effect is looked up by name.
  die.name = "Die";
  // The changed faction is the visible trace by which the test knows that the effect was played.
  die.factions.changeFaction = true;
  die.factions.newFaction = "Fallen";
  effects->effects.push_back(die);
  auto* listener = prey->AddComponent<DeathListener>();

  Seconds(20.0f);
  EXPECT_FALSE(preyHealth->alive) << AllLogs();
  EXPECT_EQ(listener->deaths, 1);
  EXPECT_FLOAT_EQ(listener->lastHit, 15.0f);
  // The hit is credited to the hunter, not to the bullet that touched the prey.
  EXPECT_EQ(preyHealth->GetLastAttacker(), hunter);
  EXPECT_EQ(prey->GetComponent<vandrel::Identity>()->faction, "Fallen");  // the death effect ran
  EXPECT_GT(hunter->transform().position().z, -15.0f + 1.0f);             // the brain moved it in
}

}  // namespace
