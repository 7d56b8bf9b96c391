/*
 * Checks what a projectile does between launch and contact: whose health it lowers, which message,
 * effect and sound a hit produces, and whether the object goes back to its pool or is destroyed. A
 * typical test finishes configuring a template, hands it to a pool, fires copies at bodies ahead
 * on the z axis and lets simulated time run before reading results. The template has to be
 * complete before the pool is made, because shots are copies of it. Health starts at 100 and a
 * default hit takes 15, hence expectations such as 85 and 70.
 */
#include <functional>
#include <string>
#include <vector>

#include "agents/combat/damage_on_impact.h"
#include "agents/combat/damage_on_impact_advanced.h"
#include "agents/combat/health.h"
#include "agents/combat/instant_kill_hit_area.h"
#include "agents/combat/projectile.h"
#include "agents/combat/timed_auto_destroy.h"
#include "agents/effects/object_pool.h"
#include "agents/sense/attacker_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using vandrel::DamageOnImpact;
using vandrel::DamageOnImpactAdvanced;
using vandrel::Health;
using vandrel::ObjectPool;

// Records the damage messages a struck object without health is sent.
class StruckListener : public platform::Behaviour {
 public:
  std::vector<float> received;
  // OnStruck is reached by name: tests give the same string to onHitFunctionName, so renaming it
  // here alone would leave `received` empty.
  void BindCalls(platform::CallTable& t) override {
    Behaviour::BindCalls(t);
    t.Bind("OnStruck", &StruckListener::OnStruck);
  }
  void OnStruck(float amount) { received.push_back(amount); }
};

class ImpactTest : public testsupport::EngineTest {
 protected:
  // A flying projectile template: small trigger sphere on a kinematic body, flying along +z.
  template <class Impact = DamageOnImpact>
  GameObject* MakeBulletTemplate(std::function<void(Impact&)> configure = {}, float speed = 25.0f) {
    // `configure` runs last, so it can override the impact defaults, destroyOnImpact included; an
    // empty one is skipped, since calling an empty std::function throws. `speed` goes into
    // bulletForce, and 0 gives a projectile that stays where it is put.
    GameObject* t = GameObject::CreateTemplate("Bullet");
    auto* col = t->AddComponent<platform::SphereCollider>();
    col->radius = 0.1f;
    col->isTrigger = true;
    auto* rb = t->AddComponent<platform::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    t->AddComponent<vandrel::AttackerInfo>();
    t->AddComponent<vandrel::Projectile>()->bulletForce = speed;
    auto* impact = t->AddComponent<Impact>();
    impact->destroyOnImpact = true;
    if (configure) configure(*impact);
    return t;
  }

  ObjectPool* MakePool(GameObject* templ, int amount = 3) {
    GameObject* go = Make("Object Pool");
    auto* pool = go->AddComponent<ObjectPool>();
    ObjectPool::ObjectsToPool slot;
    slot.PoolObject = templ;
    slot.AmountToPool = amount;
    pool->objectsToPool.push_back(slot);
    Frames(1);
    return pool;
  }

  // A standing body: solid capsule, 2 high, centred 1 above `feet`; health unless told otherwise.
  GameObject* MakeBody(std::string name, Vector3 feet, bool withHealth = true) {
    GameObject* go = Make(std::move(name), feet);
    auto* cap = go->AddComponent<platform::CapsuleCollider>();
    cap->center = {0, 1, 0};
    if (withHealth) go->AddComponent<Health>();
    return go;
  }

  GameObject* Fire(ObjectPool* pool, GameObject* templ, Vector3 from, GameObject* attacker = nullptr) {
    // The attacker is written after the copy has left the pool. When none is given the field is
    // left as it is, so a reused copy is not cleared here.
    GameObject* b = pool->GetObject(templ, from, platform::Quat::identity);
    if (b && attacker) b->GetComponent<vandrel::AttackerInfo>()->attacker = attacker;
    return b;
  }

  // Needs a Health on `go` itself; a missing component is not checked for.
  static float HealthOf(GameObject* go) { return go->GetComponent<Health>()->health; }
};

TEST_F(ImpactTest, ProjectileDamagesItsTargetAndGoesBackToThePool) {
  GameObject* templ = MakeBulletTemplate();
  // With a pool of one, the second shot can be the same object only if the first was handed back.
  ObjectPool* pool = MakePool(templ, 1);
  GameObject* shooter = MakeBody("Shooter", {0, 0, 0});
  GameObject* target = MakeBody("Target", {0, 0, 10});

  GameObject* bullet = Fire(pool, templ, {0, 1, 1.5f}, shooter);
  ASSERT_NE(bullet, nullptr);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 85.0f);
  EXPECT_EQ(target->GetComponent<Health>()->GetLastAttacker(), shooter);
  EXPECT_FALSE(bullet->activeSelf());

  // The same copy serves the next shot, and flies and hits again.
  EXPECT_EQ(Fire(pool, templ, {0, 1, 1.5f}, shooter), bullet);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 70.0f);
  EXPECT_FALSE(bullet->activeSelf());
}

TEST_F(ImpactTest, ExtraProjectileThePoolMadeWhenDryJoinsThePool) {
  GameObject* templ = MakeBulletTemplate();
  ObjectPool* pool = MakePool(templ, 1);
  GameObject* target = MakeBody("Target", {0, 0, 10});
  GameObject* first = Fire(pool, templ, {0, 1, 0});
  // The first shot is still in the air, so the pool of one has nothing left and must make another.
  // Starting 0.2 higher keeps two spheres of radius 0.1 from overlapping. A Ref is held because it
  // turns false once its object is destroyed.
  Ref<GameObject> extra = Fire(pool, templ, {0, 1.2f, 0});
  ASSERT_TRUE(extra);
  ASSERT_NE(extra.get(), first);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 70.0f);
  ASSERT_TRUE(extra);  // handed back, not destroyed
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 2u);

  // Both serve the next pair of shots.
  EXPECT_EQ(Fire(pool, templ, {0, 1, 0}), first);
  EXPECT_EQ(Fire(pool, templ, {0, 1.2f, 0}), extra.get());
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 40.0f);
}

TEST_F(ImpactTest, SelfDestructTimerIsArmedForEveryFlight) {
  GameObject* templ = MakeBulletTemplate<DamageOnImpact>([](DamageOnImpact& d) {
    d.destroyOnImpact = false;
    d.autoDestroy = true;
    d.secondsToSelfDestruct = 1.0f;
  });
  ObjectPool* pool = MakePool(templ, 1);
  // No body is in the scene, so only the timer ends a flight, and looking at 0.9 s and 1.1 s
  // brackets its 1.0 s. A timer armed only once would pass round 0 and fail round 1; one left over
  // from an earlier flight could end a later one early.
  for (int flight = 0; flight < 3; ++flight) {
    SCOPED_TRACE(flight);
    GameObject* bullet = Fire(pool, templ, {0, 50, 0});
    ASSERT_NE(bullet, nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(bullet->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(bullet->activeSelf());
  }
}

TEST_F(ImpactTest, RigidbodyProjectileIsPushedOnEveryFlight) {
  GameObject* templ = MakeBulletTemplate<DamageOnImpact>([](DamageOnImpact& d) {
    d.destroyOnImpact = false;
    d.autoDestroy = true;
    d.secondsToSelfDestruct = 0.5f;
  });
  auto* rb = templ->GetComponent<platform::Rigidbody>();
  // Made dynamic so that a force can move it; gravity stays off from the template, so the velocity
  // measured later comes from the push alone.
  rb->isKinematic = false;
  auto* projectile = templ->GetComponent<vandrel::Projectile>();
  projectile->useRigidbodyForce = true;
  projectile->bulletForce = 500.0f;
  ObjectPool* pool = MakePool(templ, 1);
  // The second flight leaves the pool facing another way: it must be pushed anew, that way.
  for (float yaw : {0.0f, 90.0f}) {
    SCOPED_TRACE(yaw);
    GameObject* bullet = pool->GetObject(templ, {0, 50, 0}, platform::Quat::Euler(0, yaw, 0));
    ASSERT_NE(bullet, nullptr);
    Frames(3);
    const Vector3 v = bullet->GetComponent<platform::Rigidbody>()->velocity();
    const Vector3 forward = bullet->transform().forward();
    EXPECT_GT(platform::Vec3::Dot(v, forward), 1.0f);
    // What remains after removing the part along `forward` must vanish. If the first flight's +z
    // motion survived into the second, say (10, 0, 10) with forward (1, 0, 0), the remainder would
    // be (0, 0, 10), far above the tolerance.
    EXPECT_NEAR(platform::Vec3::Magnitude(v - forward * platform::Vec3::Dot(v, forward)), 0.0f, 1e-3f);
    Seconds(0.6f);
    ASSERT_FALSE(bullet->activeSelf());
  }
}

TEST_F(ImpactTest, ProjectileKeepsGoingThroughSensorsAndItsOwnShooter) {
  GameObject* templ = MakeBulletTemplate();
  ObjectPool* pool = MakePool(templ);
  GameObject* shooter = MakeBody("Shooter", {0, 0, 0});
  GameObject* sensor = Make("Sensor", {0, 1, 4});
  // The sensor spans z 3.5 to 4.5 across the line of flight and has health, so its untouched 100
  // shows that a trigger collider is passed over, not merely that there was nothing to damage.
  auto* box = sensor->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 4, 1};
  sensor->AddComponent<Health>();
  GameObject* target = MakeBody("Target", {0, 0, 10});

  Fire(pool, templ, {0, 1, 0}, shooter);  // starts inside the shooter's capsule
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(shooter), 100.0f);
  EXPECT_FLOAT_EQ(HealthOf(sensor), 100.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 85.0f);
}

TEST_F(ImpactTest, WhereTheHealthIsFoundDependsOnTheVariantAndTheHitArea) {
  struct Case {
    const char* name;
    bool advanced;
    bool headArea;     // the struck child carries InstantKillHitArea
    float wantHealth;  // the root's health afterwards
    std::vector<float> wantMessages;
  };
  // Health sits on the root while the only collider is on a child. The plain variant does not find
  // it from there and sends the child a message with 15; the advanced one reaches the root and
  // sends none. A hit area makes both reach the root with 9999, leaving 100 - 9999 = -9899, so
  // health is expected to drop below zero unclamped.
  const Case cases[] = {
      {"plain projectile on a child collider", false, false, 100, {15}},
      {"advanced projectile on a child collider", true, false, 85, {}},
      {"plain projectile on a head", false, true, 100 - 9999, {}},
      {"advanced projectile on a head", true, true, 100 - 9999, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case puts its agent at the same spot, so anything left from the one before could be
    // struck as well.
    platform::Engine::Get().Reset();
    auto name = [](auto& d) { d.onHitFunctionName = "OnStruck"; };
    GameObject* templ =
        c.advanced ? MakeBulletTemplate<DamageOnImpactAdvanced>(name) : MakeBulletTemplate<DamageOnImpact>(name);
    ObjectPool* pool = MakePool(templ);
    GameObject* agent = Make("Agent", {0, 0, 10});
    agent->AddComponent<Health>();
    GameObject* part = Make(c.headArea ? "Head" : "Chest", {0, 1.5f, 10});
    part->transform().SetParent(&agent->transform());
    part->AddComponent<platform::SphereCollider>()->radius = 0.4f;
    auto* listener = part->AddComponent<StruckListener>();
    if (c.headArea) part->AddComponent<vandrel::InstantKillHitArea>();

    Fire(pool, templ, {0, 1.5f, 0});
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(HealthOf(agent), c.wantHealth);
    EXPECT_EQ(listener->received, c.wantMessages);
  }
}

TEST_F(ImpactTest, ActorAndNonActorHitsPlayTheirOwnEffects) {
  struct Case {
    const char* name;
    bool actor;       // the struck body has health
    bool actorSound;  // `soundEffect` is set
    const char* wantCopy;
    const char* otherCopy;
    const char* wantSound;
  };
  const Case cases[] = {
      {"agent struck", true, true, "Blood(Clone)", "Sparks(Clone)", "Flesh"},
      {"wall struck, only the non-actor sound set", false, false, "Sparks(Clone)", "Blood(Clone)", "Ricochet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine::Get().Reset();
    platform::AudioSource::ClearPlayLog();
    GameObject* blood = GameObject::CreateTemplate("Blood");
    GameObject* sparks = GameObject::CreateTemplate("Sparks");
    GameObject* templ = MakeBulletTemplate<DamageOnImpact>([&](DamageOnImpact& d) {
      d.onHitEffect = blood;
      d.onHitEffectNonActor = sparks;
      if (c.actorSound) d.soundEffect = platform::AudioClip::Create("Flesh");
      d.soundEffectNonActor = platform::AudioClip::Create("Ricochet");
    });
    templ->AddComponent<platform::AudioSource>();
    ObjectPool* pool = MakePool(templ, 1);
    MakeBody("Struck", {0, 0, 10}, c.actor);

    Fire(pool, templ, {0, 1, 0});
    Seconds(1.0f);
    GameObject* copy = GameObject::Find(c.wantCopy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().z, 9.5f, 0.6f);  // where the projectile met the body
    // The missing other copy and a play log of exactly one entry rule out both kinds of effect
    // answering a single hit.
    EXPECT_EQ(GameObject::Find(c.otherCopy), nullptr);
    EXPECT_EQ(platform::AudioSource::CountPlays(c.wantSound), 1);
    EXPECT_EQ(platform::AudioSource::PlayLog().size(), 1u);
  }
}

TEST_F(ImpactTest, ObjectsWithoutHealthAreSentTheProjectilesDamage) {
  GameObject* templ = MakeBulletTemplate<DamageOnImpactAdvanced>([](DamageOnImpactAdvanced& d) {
    d.onHitFunctionName = "OnStruck";
    // Different from the usual 15, so the amount received must come from this setting and not from
    // a default.
    d.damage = 20.0f;
  });
  ObjectPool* pool = MakePool(templ);
  GameObject* crate = MakeBody("Crate", {0, 0, 10}, false);
  auto* listener = crate->AddComponent<StruckListener>();
  Fire(pool, templ, {0, 1, 0});
  Seconds(1.0f);
  EXPECT_EQ(listener->received, std::vector<float>{20.0f});
}

TEST_F(ImpactTest, GrenadeSplashReachesEachHealthOnceTheThrowersOwnIncluded) {
  // The speed of 0 passed at the end keeps the grenade at its launch point, so the distances are
  // known: Mid is 4 away and Far 8, on either side of the radius of 5.
  GameObject* templ = MakeBulletTemplate<DamageOnImpactAdvanced>(
      [](DamageOnImpactAdvanced& d) {
        d.isGrenade = true;
        d.damageTimer = 1.0f;
        d.enableSplashDamage = true;
        d.AOERadius = 5.0f;
        d.damage = 30.0f;
        d.usePhysicsImpact = false;
      },
      0.0f);
  ObjectPool* pool = MakePool(templ, 1);
  GameObject* thrower = MakeBody("Thrower", {1, 0, 0});
  GameObject* near = MakeBody("Near", {0, 0, 0});  // the grenade lands against it
  GameObject* arm = Make("Arm", {0.5f, 1, 0});     // a second solid collider of the same agent
  arm->transform().SetParent(&near->transform());
  arm->AddComponent<platform::BoxCollider>();
  GameObject* mid = MakeBody("Mid", {0, 0, 4});
  GameObject* far = MakeBody("Far", {0, 0, 8});

  GameObject* grenade = Fire(pool, templ, {0, 1, 0}, thrower);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(HealthOf(near), 100.0f);  // contacts do nothing before the fuse
  EXPECT_TRUE(grenade->activeSelf());
  Seconds(0.2f);
  // Near has two colliders inside the blast, the capsule and the arm; 70 rather than 40 shows that
  // 30 was taken once per Health, not once per collider.
  EXPECT_FLOAT_EQ(HealthOf(near), 70.0f);
  EXPECT_FLOAT_EQ(HealthOf(mid), 70.0f);
  EXPECT_FLOAT_EQ(HealthOf(far), 100.0f);
  EXPECT_FLOAT_EQ(HealthOf(thrower), 70.0f);  // a grenade at one's feet hurts
  EXPECT_FALSE(grenade->activeSelf());

  // Back in the pool, the grenade's fuse is lit again when it is thrown again.
  EXPECT_EQ(Fire(pool, templ, {0, 1, 4}, thrower), grenade);
  // Thrown at Mid's feet this time: 70 - 30 = 40 needs the one second fuse to have started again
  // with this throw.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(HealthOf(mid), 40.0f);
}

TEST_F(ImpactTest, ProjectileThePoolDoesNotOwnIsDestroyed) {
  GameObject* templ = MakeBulletTemplate();
  // The pool knows the same template but did not hand out the copy made below, so sharing a
  // template is not enough to count as pooled.
  MakePool(templ, 1);
  GameObject* target = MakeBody("Target", {0, 0, 10});
  Ref<GameObject> stray = GameObject::Instantiate(*templ, {0, 1, 0}, platform::Quat::identity);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 85.0f);
  EXPECT_FALSE(stray);
}

TEST_F(ImpactTest, WithoutAPoolTheProjectileIsDestroyed) {
  GameObject* templ = MakeBulletTemplate<DamageOnImpactAdvanced>();
  GameObject* target = MakeBody("Target", {0, 0, 10});
  Ref<GameObject> bullet = GameObject::Instantiate(*templ, {0, 1, 0}, platform::Quat::identity);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HealthOf(target), 85.0f);
  EXPECT_FALSE(bullet);
}

TEST_F(ImpactTest, TimedAutoDestroyRemovesItsObject) {
  GameObject* go = Make("Spent shell");
  go->AddComponent<vandrel::TimedAutoDestroy>()->destroyTime = 0.5f;
  Ref<GameObject> ref = go;
  // Checks at 0.4 s and 0.6 s bracket the 0.5 s lifetime.
  Seconds(0.4f);
  EXPECT_TRUE(ref);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
