/*
 * Lets a thrower act in simulated time and checks the timing, flight, splash damage and stock of
 * thrown objects. A brain with one action group allows automatic throws; without a brain the test
 * calls ManualSetup and then Throw. Either way a copy of the template is parented to the hand,
 * held for the wait time, then released with a rigidbody on it. A counter raised in Awake tells
 * how many copies came into the scene, even after they are gone.
 */
#include <algorithm>
#include <string>

#include "agents/brain/brain.h"
#include "agents/combat/damage_on_impact_advanced.h"
#include "agents/combat/health.h"
#include "agents/combat/throw_controller.h"
#include "agents/core/agent_builder.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/identity.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using vandrel::AgentBuilder;
using vandrel::Health;
using vandrel::ThrowController;

// Global because the copies are made by the code under test and hold no link to the fixture. It
// outlives each fixture, so SetUp clears it. Expecting 0 while a template exists relies on the
// template itself not waking.
int copiesMade = 0;

// Counts the copies of the thrown object that come into the scene.
class Counted : public platform::Behaviour {
 public:
  void Awake() override { ++copiesMade; }
};

class ThrowControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    copiesMade = 0;
  }

  // A thrower at the origin facing +z, its hand up and to the right, clear of its own capsule.
  // With `withBrain`, a brain whose only group lets it throw.
  ThrowController* MakeThrower(bool withBrain = true) {
    AgentBuilder b("Thrower");
    b.With<platform::CapsuleCollider>([](auto& c) { c.center = {0, 1, 0}; }).With<Health>();
    if (withBrain) {
      b.With<vandrel::Brain>([](vandrel::Brain& brain) {
        brain.updateInterval = 0.5f;
        vandrel::AIActions& group = brain.AddBlankAction();
        group.Name = "Throw when you can";
        group.throwing.doActivateThrow = true;
      });
    }
    hand = GameObject::Create("Hand");
    hand->transform().SetParent(&b.object().transform(), false);
    hand->transform().SetLocalPosition({0.6f, 1.6f, 0.4f});
    auto* thrower = b.object().AddComponent<ThrowController>();
    thrower->throwPosition = &hand->transform();
    thrower->objectToThrow = rock();
    thrower->attachToObject = true;
    b.Build();
    return thrower;
  }

  // A plain thrown object without rigidbody, counted as it comes into the scene.
  GameObject* rock() {
    // Made on first use and then shared, so throwers built in the same test get the same template.
    if (!rock_) {
      rock_ = GameObject::CreateTemplate("Rock");
      rock_->AddComponent<Counted>();
    }
    return rock_;
  }

  GameObject* hand = nullptr;

 private:
  GameObject* rock_ = nullptr;
};

TEST_F(ThrowControllerTest, GrenadeLeavesTheHandFliesAheadAndExplodesWithSplashDamage) {
  testsupport::MakeFloor();
  GameObject* grenade = GameObject::CreateTemplate("Grenade");
  grenade->AddComponent<platform::SphereCollider>()->radius = 0.1f;
  auto* fuse = grenade->AddComponent<vandrel::DamageOnImpactAdvanced>();
  fuse->isGrenade = true;
  fuse->damageTimer = 3.0f;
  fuse->enableSplashDamage = true;
  fuse->AOERadius = 3.0f;
  fuse->damage = 40.0f;
  fuse->usePhysicsImpact = false;
  fuse->destroyOnImpact = true;
  auto body = [this](const char* name, Vector3 at) {
    GameObject* go = Make(name, at);
    go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
    return go->AddComponent<Health>();
  };
  // With the grenade going off around z = 6, Left and Right are about 1.5 units away, inside the
  // radius of 3, and lose 40 of 100; Far is 8 units off and the thrower 6.
  Health* left = body("Left", {-1.5f, 0, 6});
  Health* right = body("Right", {1.5f, 0, 6});
  Health* far = body("Far", {0, 0, 14});
  ThrowController* thrower = MakeThrower();
  thrower->objectToThrow = grenade;

  // -1 means not seen yet; each time is recorded once, in the frame where the change first shows.
  float scheduled = -1.0f;
  float created = -1.0f;
  float released = -1.0f;
  // A Ref turns false once its object is destroyed. That is how the loop learns of the explosion,
  // so it tests the copy before using it in each later frame.
  Ref<GameObject> copy;
  float highest = 0.0f;
  Vector3 last{0.0f};
  for (int frame = 0; frame < 1000; ++frame) {
    Frames(1);
    const float now = platform::Time::time;
    if (scheduled < 0 && thrower->throwPending) scheduled = now;
    if (created < 0 && thrower->thrownObject) {
      created = now;
      copy = thrower->thrownObject;
      EXPECT_EQ(copy->transform().parent(), &hand->transform());  // held in the hand
      EXPECT_LT(platform::Vec3::Distance(copy->transform().position(), hand->transform().position()), 1e-4f);
      EXPECT_EQ(copy->GetComponent<platform::Rigidbody>(), nullptr);
    }
    if (created < 0) continue;
    if (!copy) break;  // exploded
    if (released < 0 && copy->transform().parent() == nullptr) {
      released = now;
      EXPECT_NE(copy->GetComponent<platform::Rigidbody>(), nullptr);
    }
    // Sampled each frame, since the position cannot be read once the grenade is gone.
    highest = std::max(highest, copy->transform().position().y);
    last = copy->transform().position();
  }
  ASSERT_GE(created, 0.0f) << AllLogs();
  // The brain allowed the throw at its first run; the next tick scheduled it 2 to 5 s ahead.
  EXPECT_GE(created - scheduled, 2.0f - 0.03f);
  EXPECT_LE(created - scheduled, 5.0f + 0.03f);
  // The hold is left at its default, expected to be half a second; 0.03 s allows for sampling once
  // per frame.
  EXPECT_NEAR(released - created, 0.5f, 0.03f);
  EXPECT_FALSE(copy);
  EXPECT_GT(highest, 1.6f + 1.0f);  // the up force lifted it well above the hand
  EXPECT_GT(last.z, 3.5f);          // and it came down ahead of the thrower, about the aim point
  EXPECT_LT(last.z, 8.5f);
  EXPECT_FLOAT_EQ(left->health, 60.0f);
  EXPECT_FLOAT_EQ(right->health, 60.0f);
  EXPECT_FLOAT_EQ(far->health, 100.0f);
  EXPECT_FLOAT_EQ(thrower->GetComponent<Health>()->health, 100.0f);
  EXPECT_EQ(thrower->objectsLeft, 4);
}

TEST_F(ThrowControllerTest, ThrowStallsWithoutSomethingToThrowWith) {
  struct Case {
    const char* name;
    int objectsLeft;
    bool hand;
    bool object;
    int warnings;
  };
  const Case cases[] = {
      {"no throws left", 0, true, true, 0},
      {"no hand", 5, false, true, 0},
      {"no object to throw", 5, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThrowController* thrower = MakeThrower();
    // Equal limits fix the wait at 1 s, so 8 s is ample time for a throw that is not stalled.
    thrower->minTimeBetweenThrows = thrower->maxTimeBetweenThrows = 1.0f;
    thrower->objectsLeft = c.objectsLeft;
    if (!c.hand) thrower->throwPosition = nullptr;
    if (!c.object) thrower->objectToThrow = nullptr;
    Seconds(8.0f);
    EXPECT_EQ(copiesMade, 0);
    EXPECT_TRUE(thrower->throwPending);  // stalled: no new throw is scheduled
    // The log is not reset between rows, so the row that warns has to stay last for the earlier
    // counts of 0 to hold.
    EXPECT_EQ(LogCount("has no OBJECT TO THROW set. Nothing is thrown."), c.warnings);
    // Destroy takes effect at the end of the frame, so one frame is run to clear this thrower
    // before the next row builds its own.
    platform::Object::Destroy(&thrower->gameObject());
    Frames(1);
  }
}

TEST_F(ThrowControllerTest, ReloadEndsTheStallAndAutomaticThrowingResumes) {
  ThrowController* thrower = MakeThrower();
  thrower->minTimeBetweenThrows = thrower->maxTimeBetweenThrows = 1.0f;
  thrower->waitBeforeThrow = 0.2f;
  thrower->objectsLeft = 1;
  thrower->maxObjects = 2;
  Seconds(8.0f);
  EXPECT_EQ(copiesMade, 1);
  EXPECT_EQ(thrower->objectsLeft, 0);
  EXPECT_TRUE(thrower->throwPending);

  // Reload refills the stock to maxObjects and drops the pending throw that blocked the schedule.
  // One copy before and two after make 3.
  thrower->Reload();
  EXPECT_EQ(thrower->objectsLeft, 2);
  EXPECT_FALSE(thrower->throwPending);
  Seconds(8.0f);
  EXPECT_EQ(copiesMade, 3);
  EXPECT_EQ(thrower->objectsLeft, 0);
}

TEST_F(ThrowControllerTest, ManualThrowHoldsOneCopyAtATimeAndCopesWithItsLoss) {
  ThrowController* thrower = MakeThrower(false);
  Frames(1);
  EXPECT_EQ(LogCount("does not have a BRAIN to allow throwing"), 1);

  thrower->Throw();  // nothing set up: nothing happens
  EXPECT_EQ(copiesMade, 0);
  thrower->ManualSetup();
  thrower->Throw();
  thrower->Throw();  // still held: the second call does nothing
  EXPECT_EQ(copiesMade, 1);
  platform::Object::DestroyImmediate(thrower->thrownObject.get());
  // Outlasts the default hold of 0.5 s, so the release finds its copy gone. It must still end the
  // throw, and the lost copy stays charged: 5 becomes 4.
  Seconds(0.6f);
  EXPECT_FALSE(thrower->throwPending);
  EXPECT_EQ(thrower->objectsLeft, 4);

  // Without a hold the copy is created and released in the same call.
  thrower->waitBeforeThrow = 0.0f;
  thrower->ManualSetup();
  thrower->Throw();
  EXPECT_EQ(copiesMade, 2);
  ASSERT_TRUE(thrower->thrownObject);
  EXPECT_EQ(thrower->thrownObject->transform().parent(), nullptr);
  EXPECT_NE(thrower->thrownObject->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_FALSE(thrower->throwPending);
  EXPECT_EQ(thrower->objectsLeft, 3);
  Seconds(5.0f);  // no brain: nothing more is thrown
  EXPECT_EQ(copiesMade, 2);
}

}  // namespace
