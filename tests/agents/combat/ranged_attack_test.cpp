/*
 * Runs the basic and advanced ranged attack modules in a small simulated scene and judges them by
 * damage dealt, pooled projectiles in flight, firing state and log lines. The fixture supplies a
 * bullet pool, a shooter with a muzzle and a target ten units ahead; a test then adds a module,
 * calls Aim and lets time pass. The module helpers read the muzzle and the bullet template, so
 * pool and scene come first. Many waits rest on one timeline: watch tick at 2 s, burst start at
 * 2.3 s, first shot at 2.4 s.
 */
#include <string>
#include <vector>

#include "agents/combat/damage_on_impact.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/combat/ranged_attack_advanced.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/combat/ranged_attack_shared.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/procedural_animator.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::Health;
using vandrel::ObjectPool;
using vandrel::RangedAttackAdvanced;
using vandrel::RangedAttackBasic;
using vandrel::TargetController;

// The tests share these raw pointers but own none of the objects behind them. After an engine
// reset they point into the old scene until the Make helpers assign them again, so a test that
// resets rebuilds before it touches them.
class RangedAttackTest : public testsupport::EngineTest {
 protected:
  // The template is a kinematic trigger without gravity, so it reports overlaps instead of pushing
  // what it meets. `amount` is the size of the one pool slot.
  void MakeBulletPool(int amount = 6) {
    bullet = GameObject::CreateTemplate("Bullet");
    auto* col = bullet->AddComponent<platform::SphereCollider>();
    col->radius = 0.1f;
    col->isTrigger = true;
    auto* rb = bullet->AddComponent<platform::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    bullet->AddComponent<vandrel::AttackerInfo>();
    bullet->AddComponent<vandrel::Projectile>();
    bullet->AddComponent<vandrel::DamageOnImpact>()->destroyOnImpact = true;
    GameObject* go = Make("Object Pool");
    pool = go->AddComponent<ObjectPool>();
    ObjectPool::ObjectsToPool slot;
    slot.PoolObject = bullet;
    slot.AmountToPool = amount;
    pool->objectsToPool.push_back(slot);
  }

  // A shooter at the origin facing +z, its target 10 ahead. Targeting is driven by the test
  // (custom target code), so the shots follow only the ranged module's own timers.
  void MakeScene(bool withIdentity = true) {
    vandrel::AgentBuilder b("Shooter");
    b.With<platform::CapsuleCollider>([](platform::CapsuleCollider& c) { c.center = {0, 1, 0}; });
    if (withIdentity) b.With<vandrel::Identity>().Faction("Blue");
    b.With<Health>()
        .With<TargetController>([](TargetController& t) {
          t.useCustomTargetCode = true;
          t.enableRangedCombat = true;
        })
        .Build();
    shooter = &b.object();
    shooterHealth = b.Get<Health>();
    targeting = b.Get<TargetController>();
    muzzle = Make("Muzzle", {0, 1, 0.8f});
    muzzle->transform().SetParent(&shooter->transform());

    target = Make("Target", {0, 0, 10});
    target->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
    targetHealth = target->AddComponent<Health>();
    // Must match the 1000 that Damage() subtracts from. The large reserve also keeps the target
    // alive: 60 damage leaves 940.
    targetHealth->health = 1000.0f;
  }

  // With `canShoot` false the target stays assigned and just the reach flag drops, which separates
  // a target out of reach from one that is lost.
  void Aim(bool canShoot = true) {
    targeting->currentTarget = target;
    targeting->canRangedAttack = canShoot;
  }

  RangedAttackBasic* AddBasic() {
    auto* r = shooter->AddComponent<RangedAttackBasic>();
    r->shootPosition = &muzzle->transform();
    r->bulletToFire = bullet;
    return r;
  }
  RangedAttackAdvanced* AddAdvanced() {
    auto* r = shooter->AddComponent<RangedAttackAdvanced>();
    r->shootPositions.push_back(&muzzle->transform());
    r->bulletToFire = bullet;
    return r;
  }

  // Reads slot 0, so MakeBulletPool must have run. An empty entry adds nothing, as the null test
  // comes before activeSelf().
  int ActiveBullets() const {
    int n = 0;
    for (const auto& copy : pool->objectsToPool[0].SpawnedObjects) n += copy && copy->activeSelf();
    return n;
  }
  float Damage() const { return 1000.0f - targetHealth->health; }

  GameObject* bullet = nullptr;
  ObjectPool* pool = nullptr;
  GameObject* shooter = nullptr;
  GameObject* muzzle = nullptr;
  GameObject* target = nullptr;
  Health* shooterHealth = nullptr;
  Health* targetHealth = nullptr;
  TargetController* targeting = nullptr;
};

TEST_F(RangedAttackTest, BasicShooterFiresPooledProjectilesThatCarryItsName) {
  MakeBulletPool();
  MakeScene();
  RangedAttackBasic* ranged = AddBasic();
  Aim();
  Seconds(2.35f);  // first watch tick at 2 s, burst start 0.3 s later
  EXPECT_TRUE(ranged->cycle.isFiring);
  // At 2.35 s the burst has started but its first shot has not left, so the firing flag and the
  // projectile are told apart.
  EXPECT_FALSE(ranged->lastProjectile);
  Seconds(0.1f);  // first shot 0.4 s after the tick
  ASSERT_TRUE(ranged->lastProjectile);
  auto* info = ranged->lastProjectile->GetComponent<vandrel::AttackerInfo>();
  EXPECT_EQ(info->attacker.get(), shooter);
  EXPECT_EQ(info->attackerFaction, "Blue");
  Seconds(2.0f);  // then one shot every 0.5 s: four have landed, the fifth is in flight
  // Now at 4.45 s. Shots left at 2.4, 2.9, 3.4, 3.9 and 4.4 s; the last is 0.05 s old, so four
  // hits of 15 make 60.
  EXPECT_FLOAT_EQ(Damage(), 15.0f * 4);
  EXPECT_EQ(targetHealth->GetLastAttacker(), shooter);
}

TEST_F(RangedAttackTest, AimCheatPointsTheMuzzleItselfAtTheAimPoint) {
  MakeBulletPool();
  MakeScene();
  muzzle->transform().SetLocalPosition({0, 3, 0.8f});  // well above the target's centre
  RangedAttackBasic* ranged = AddBasic();
  ranged->aimCheat = true;
  Aim();
  // Single frames stop the clock right after the first shot, so the angle is read before the
  // muzzle has time to turn again. The cap ends the loop when nothing is fired.
  for (int i = 0; i < 200 && !ranged->lastProjectile; ++i) Frames(1);
  ASSERT_TRUE(ranged->lastProjectile);
  const Vector3 toAim = vandrel::ranged::AimPoint(*target) - muzzle->transform().position();
  // A level muzzle would fail: from (0, 3, 0.8) to a point at (0, 1, 10) the line drops by about
  // 12 degrees, against the half degree allowed.
  EXPECT_LT(platform::Vec3::Angle(muzzle->transform().forward(), toAim), 0.5f);
  Seconds(2.0f);
  EXPECT_GT(Damage(), 0.0f);
}

TEST_F(RangedAttackTest, ShooterWithoutIdentityFillsAnEmptyFaction) {
  MakeBulletPool();
  MakeScene(false);
  RangedAttackBasic* ranged = AddBasic();
  Aim();
  GameObject* fired = nullptr;
  for (int i = 0; i < 200 && !fired; ++i) {
    Frames(1);
    fired = ranged->lastProjectile.get();
  }
  ASSERT_NE(fired, nullptr);
  EXPECT_EQ(fired->GetComponent<vandrel::AttackerInfo>()->attackerFaction, "");
}

TEST_F(RangedAttackTest, BasicStopsAtTheNextTickWhenTheTargetIsOutOfReach) {
  MakeBulletPool();
  MakeScene();
  RangedAttackBasic* ranged = AddBasic();
  Aim();
  Seconds(3.0f);
  ASSERT_TRUE(ranged->cycle.isFiring);
  Aim(false);
  Seconds(0.12f);
  EXPECT_FALSE(ranged->cycle.isFiring);
  const float dealt = Damage();
  Seconds(2.0f);
  EXPECT_LE(Damage(), dealt + 15.0f);  // at most the projectile already in flight
}

TEST_F(RangedAttackTest, DeathStopsTheBasicModuleButNotTheAdvancedWatch) {
  MakeBulletPool();
  MakeScene();
  RangedAttackBasic* basic = AddBasic();
  Aim();
  Seconds(3.0f);
  shooterHealth->Kill();
  Seconds(0.2f);
  // Without a name IsInvoking asks about any pending call, so the basic module must have cancelled
  // its watch as well as its shots.
  EXPECT_FALSE(basic->IsInvoking());

  // Starts over with a living shooter. `basic` belongs to the old scene and must not be used from
  // here on.
  platform::Engine::Get().Reset();
  MakeBulletPool();
  MakeScene();
  RangedAttackAdvanced* advanced = AddAdvanced();
  Aim();
  Seconds(3.0f);
  ASSERT_TRUE(advanced->cycle.isFiring);
  shooterHealth->Kill();
  Seconds(0.2f);
  EXPECT_FALSE(advanced->cycle.isFiring);
  EXPECT_TRUE(advanced->IsInvoking("TK"));
}

TEST_F(RangedAttackTest, BasicFiresAgainAfterTheAgentWasFrozenOrCulled) {
  for (bool culled : {false, true}) {
    SCOPED_TRACE(culled ? "culled (switches captured and restored)" : "frozen and unfrozen");
    // GoogleTest runs SetUp before the body but not between passes of this loop; calling it here
    // gives each pass its own start.
    SetUp();
    MakeBulletPool(20);
    MakeScene();
    AddBasic();
    Aim();
    Seconds(3.0f);
    ASSERT_GT(static_cast<float>(ActiveBullets()) + Damage(), 0.0f);
    // MakeScene does not ask for this component; AgentBuilder puts it on the agent itself.
    auto* cache = shooter->GetComponent<vandrel::PerformanceCache>();
    // Taken before DisableAgent, as a later capture would record the switches already turned off.
    vandrel::PerformanceCache::AgentSwitches before = cache->CaptureAgentSwitches();
    cache->DisableAgent();  // the health module is switched off with the agent
    Seconds(0.5f);          // what was in flight has landed
    const float damageWhileOff = Damage();
    Seconds(3.0f);
    EXPECT_EQ(Damage(), damageWhileOff) << "shots while the agent was off";
    if (culled) cache->RestoreAgent(before);
    else cache->EnableAgent();
    Seconds(3.0f);
    EXPECT_GT(Damage(), damageWhileOff) << "no shots once the agent is back";
  }
}

TEST_F(RangedAttackTest, AdvancedBurstOfInstantHits) {
  MakeBulletPool();
  MakeScene();
  RangedAttackAdvanced* ranged = AddAdvanced();
  ranged->damageCollisionType = RangedAttackAdvanced::DamageCollisionType::InstantHit;
  ranged->shotsPerBurst = 3;
  // Equal limits take the spread out of the damage, so each hit is worth 10.
  ranged->hitscanMinDamage = ranged->hitscanMaxDamage = 10.0f;
  Aim();
  // Tick at 2 s, burst start at 2.3 s, shots at 2.4, 2.5 and 2.6 s, the next start at 3.0 s.
  Seconds(2.45f);
  EXPECT_FLOAT_EQ(Damage(), 10.0f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Damage(), 30.0f);
  Seconds(0.35f);  // 3.05 s: the next burst has started but not shot
  EXPECT_FLOAT_EQ(Damage(), 30.0f);
  Seconds(0.35f);
  // At 3.4 s the second burst has shot at 3.1, 3.2 and 3.3 s, which makes six hits of 10.
  EXPECT_FLOAT_EQ(Damage(), 60.0f);
  EXPECT_EQ(targetHealth->GetLastAttacker(), shooter);
  EXPECT_EQ(ActiveBullets(), 0);  // instant hits take no projectile
}

TEST_F(RangedAttackTest, AdvancedKeepsFiringWhileTheTargetIsOutOfReachUntilTargetingStops) {
  MakeBulletPool();
  MakeScene();
  auto* pa = shooter->AddComponent<vandrel::ProceduralAnimator>();
  GameObject* spine = Make("Spine", {0, 1.2f, 0});
  spine->transform().SetParent(&shooter->transform());
  pa->bones.spine = &spine->transform();
  RangedAttackAdvanced* ranged = AddAdvanced();
  ranged->damageCollisionType = RangedAttackAdvanced::DamageCollisionType::InstantHit;
  ranged->enableProceduralAnimations = true;
  Aim();
  Seconds(2.5f);
  EXPECT_TRUE(pa->IsAiming());
  EXPECT_EQ(pa->GetAimTarget(), &target->transform());

  // The same call ends the basic module's burst at its next tick; the advanced one carries on, so
  // damage must still grow.
  Aim(false);
  const float before = Damage();
  Seconds(1.0f);
  EXPECT_TRUE(ranged->cycle.isFiring);
  EXPECT_GT(Damage(), before);

  // Losing the target mid-burst: the animator is handed no target rather than a stale one.
  targeting->currentTarget = nullptr;
  // Called directly so that no time passes after the target is cleared; a watch tick in between
  // could change the state before it is checked.
  ranged->ExecuteRangedAttack();
  EXPECT_TRUE(pa->IsAiming());
  EXPECT_EQ(pa->GetAimTarget(), nullptr);

  targeting->SetEnabled(false);
  Seconds(0.15f);
  EXPECT_FALSE(ranged->cycle.isFiring);
  EXPECT_FALSE(pa->IsAiming());
}

TEST_F(RangedAttackTest, AdvancedWithThreeMuzzlesTakesThreeProjectilesAndCountsOneShot) {
  MakeBulletPool();
  MakeScene();
  RangedAttackAdvanced* ranged = AddAdvanced();
  for (float x : {-0.3f, 0.3f}) {
    GameObject* extra = Make("Muzzle", {x, 1, 0.8f});
    extra->transform().SetParent(&shooter->transform());
    ranged->shootPositions.push_back(&extra->transform());
  }
  ranged->shotsPerBurst = 2;
  Aim();
  Seconds(2.47f);  // one shot fired, the second is 0.1 s later
  // At 2.47 s one shot has left all three muzzles. The counter goes up per shot, not per
  // projectile, and after 0.07 s none of the three copies has landed yet.
  EXPECT_EQ(ranged->cycle.shotsFired, 1);
  EXPECT_EQ(ActiveBullets(), 3);
}

TEST_F(RangedAttackTest, MissingSetUpWarnsOnceAndFiresNothing) {
  struct Case {
    const char* name;
    bool pool, shootPosition, projectile;
    const char* warning;
  };
  const Case cases[] = {
      {"no pool", false, true, true, "has no OBJECT POOL"},
      {"no projectile", true, true, false, "has no projectile to fire set"},
      {"no shoot position", true, false, true, "has an empty shoot position"},
  };
  for (const Case& c : cases) {
    for (bool advanced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (advanced ? ", advanced" : ", basic"));
      platform::Engine::Get().Reset();
      // The rows without a pool run first, while `bullet` is still null from the fixture. Placed
      // later, they would hand on the template of a discarded scene.
      if (c.pool) MakeBulletPool();
      MakeScene();
      if (advanced) {
        RangedAttackAdvanced* r = AddAdvanced();
        // Leaves one entry that refers to nothing, which is not the same as an empty list.
        if (!c.shootPosition) r->shootPositions = {platform::Ref<platform::Transform>()};
        if (!c.projectile) r->bulletToFire = nullptr;
      } else {
        RangedAttackBasic* r = AddBasic();
        if (!c.shootPosition) r->shootPosition = nullptr;
        if (!c.projectile) r->bulletToFire = nullptr;
      }
      Aim();
      Seconds(5.0f);
      // Five seconds run well past the first tick, so a count of 1 shows the warning is not
      // repeated. It relies on the log starting empty for each combination.
      EXPECT_EQ(LogCount(c.warning), 1) << AllLogs();
      EXPECT_FLOAT_EQ(Damage(), 0.0f);
    }
  }
}

TEST_F(RangedAttackTest, BurstNoiseNeedsTheShootersOwnAwareness) {
  MakeBulletPool();
  MakeScene();
  GameObject* enemy = Make("Enemy", {10, 0, 0});
  enemy->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
  enemy->AddComponent<vandrel::Identity>()->faction = "Red";
  auto* hearing = enemy->AddComponent<vandrel::Awareness>();
  RangedAttackBasic* ranged = AddBasic();
  Aim();
  // Ends before the first watch tick at 2 s, so the warning and the cleared flag do not depend on
  // a burst having started.
  Seconds(1.5f);
  EXPECT_TRUE(Logged("does not have AWARENESS component attached"));
  EXPECT_FALSE(ranged->sendNoise);
  ranged->sendNoise = true;  // switched back on by a script: without awareness, still no alert
  Seconds(1.5f);
  // At 3 s the burst that started at 2.3 s is running, so the silence below is not for want of a
  // burst.
  EXPECT_TRUE(ranged->cycle.isFiring);
  EXPECT_FALSE(hearing->noiseDetected);
}

TEST_F(RangedAttackTest, BurstNoiseAlertsEnemiesButNotFriends) {
  MakeBulletPool();
  MakeScene();
  auto* own = shooter->AddComponent<vandrel::Awareness>();
  own->friendlyFactions = {"Blue"};
  auto listener = [&](const char* name, const char* faction, Vector3 at) {
    GameObject* go = Make(name, at);
    go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
    go->AddComponent<vandrel::Identity>()->faction = faction;
    return go->AddComponent<vandrel::Awareness>();
  };
  vandrel::Awareness* enemy = listener("Enemy", "Red", {10, 0, 0});
  // Friend stands as far away as Enemy, 10 units, so faction alone separates them; Distant is an
  // enemy at 60, beyond the noise distance of 30.
  vandrel::Awareness* friendly = listener("Friend", "Blue", {-10, 0, 0});
  vandrel::Awareness* distant = listener("Distant", "Red", {60, 0, 0});
  RangedAttackBasic* ranged = AddBasic();
  ranged->sendNoise = true;
  ranged->noiseDistance = 30.0f;
  Aim();
  Seconds(2.4f);
  EXPECT_TRUE(enemy->noiseDetected);
  EXPECT_EQ(enemy->lastNoiseLocation, shooter->transform().position());
  EXPECT_FALSE(friendly->noiseDetected);
  EXPECT_FALSE(distant->noiseDetected);
}

// An authored event name that calls the attack back ends with one error line naming it, and the
// shooter runs on.
TEST_F(RangedAttackTest, EventNamesThatCallTheAttackBackEndWithOneErrorLine) {
  struct Case {
    bool advanced;
    bool onAttack;  // else the one-shot event
    const char* name;
  };
  const Case cases[] = {
      {false, true, "StartBurstFireSequence"},
      {false, false, "FireOneShot"},
      {true, true, "StartBurstFireSequence"},
      {true, false, "FireOneShot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.advanced ? "advanced " : "basic ") + c.name);
    platform::Engine::Get().Reset();
    MakeBulletPool();
    MakeScene();
    if (c.advanced) {
      RangedAttackAdvanced* r = AddAdvanced();
      r->sendFunction = true;
      (c.onAttack ? r->functionOnAttack : r->functionOnFireOneShot) = c.name;
    } else {
      RangedAttackBasic* r = AddBasic();
      r->sendFunction = true;
      (c.onAttack ? r->functionOnAttack : r->functionOnFireOneShot) = c.name;
    }
    Aim();
    Seconds(4.0f);
    // The quoted name comes from MakeScene, so the two must agree. Four seconds hold several
    // shots, yet the line is expected once.
    EXPECT_EQ(LogCount(std::string("Call of ") + c.name + " on 'Shooter' dropped"), 1) << AllLogs();
    EXPECT_GT(Damage(), 0.0f);
  }
}

}  // namespace
