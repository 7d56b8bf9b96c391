/*
 * Checks how an agent's cache collects its modules on the first run and then switches them as a
 * group. The first tests cover the lookup: own object only, one pool shared by the scene, and
 * modules found either by concrete type or by the side of the contract they answer. The switching
 * tests then disable and enable agents with all, some or no brain-related parts. The last group
 * follows the delayed collider shutdown that DisableAllMovingParts starts and that enabling in
 * time cancels.
 */
#include "agents/core/performance_cache.h"

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/cover_controller.h"
#include "agents/motion/flee_controller.h"
#include "agents/motion/movement_controller.h"
#include "agents/motion/patrol_controller.h"
#include "agents/motion/procedural_animator.h"
#include "agents/motion/stance_manager.h"
#include "agents/motion/wander_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/agents/core/agent_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using namespace vandrel;

// Holds the whole line, prefix included, so it can be compared for equality as well as searched
// for.
constexpr const char* kNoPoolLine =
    "<color=green><b>{VANDREL} </b></color><color=blue><b>{Object Pool} </b></color>"
    "Not found. Friendly Note: Make sure you really don't need it (e.g. Melee-only units).";

class PerformanceCacheTest : public testsupport::EngineTest {};

TEST_F(PerformanceCacheTest, FindsEveryModuleKindOnItsOwnObject) {
  GameObject* go = Make("agent");
  // The cache is added before the modules it must find, so a lookup done when the cache is added
  // would come back empty. The lookup has to wait for the first frame, and isReady tells when it
  // is done.
  auto* cache = go->AddComponent<PerformanceCache>();
  auto* move = go->AddComponent<MovementController>();
  auto* aware = go->AddComponent<Awareness>();
  auto* target = go->AddComponent<TargetController>();
  auto* health = go->AddComponent<Health>();
  auto* flee = go->AddComponent<FleeController>();
  auto* wander = go->AddComponent<WanderController>();
  auto* patrol = go->AddComponent<PatrolController>();
  auto* cover = go->AddComponent<CoverController>();
  auto* signal = go->AddComponent<AISignalReceiver>();
  auto* pa = go->AddComponent<ProceduralAnimator>();
  auto* id = go->AddComponent<Identity>();
  auto* ebx = go->AddComponent<EffectsBuilder>();
  auto* brain = go->AddComponent<Brain>();
  auto* rb = go->AddComponent<platform::Rigidbody>();
  rb->useGravity = false;
  auto* animator = go->AddComponent<platform::Animator>();
  go->AddComponent<platform::BoxCollider>();  // not a capsule: the capsule field skips it
  auto* capsule = go->AddComponent<platform::CapsuleCollider>();
  auto* stance = go->AddComponent<StanceManager>();
  // The pool lives on an object of its own, unlike the modules. With it present, the note about a
  // missing pool must not appear.
  GameObject* pool = Make("Object Pool");
  auto* objectPool = pool->AddComponent<ObjectPool>();

  EXPECT_FALSE(cache->isReady);
  Frames(1);

  ASSERT_TRUE(cache->isReady);
  EXPECT_EQ(cache->moveMod.get(), move);
  EXPECT_EQ(cache->awareMod.get(), aware);
  EXPECT_EQ(cache->targetMod.get(), target);
  EXPECT_EQ(cache->healthMod.get(), health);
  EXPECT_EQ(cache->fleeMod.get(), flee);
  EXPECT_EQ(cache->wanderMod.get(), wander);
  EXPECT_EQ(cache->patrolMod.get(), patrol);
  EXPECT_EQ(cache->coverMod.get(), cover);
  EXPECT_EQ(cache->signalMod.get(), signal);
  EXPECT_EQ(cache->pa.get(), pa);
  EXPECT_EQ(cache->id.get(), id);
  EXPECT_EQ(cache->ebx.get(), ebx);
  EXPECT_EQ(cache->brain.get(), brain);
  EXPECT_EQ(cache->transform_cache.get(), &go->transform());
  EXPECT_EQ(cache->rb.get(), rb);
  EXPECT_EQ(cache->avatar.get(), animator);
  EXPECT_EQ(cache->capCollider.get(), capsule);
  EXPECT_EQ(cache->stance.get(), stance);
  EXPECT_EQ(cache->objectPool.get(), objectPool);
  EXPECT_FALSE(Logged("Not found. Friendly Note")) << AllLogs();
}

TEST_F(PerformanceCacheTest, MissingModulesStayEmptyAndModulesElsewhereAreNotTaken) {
  GameObject* parent = Make("parent");
  // The same module kind sits on the parent and on the child, so a search up or down the hierarchy
  // would fill the field and fail the test.
  parent->AddComponent<Identity>();
  GameObject* go = Make("agent");
  go->transform().SetParent(&parent->transform());
  GameObject* child = Make("child");
  child->transform().SetParent(&go->transform());
  child->AddComponent<PatrolController>();
  child->AddComponent<Identity>();
  auto* cache = go->AddComponent<PerformanceCache>();
  auto* health = go->AddComponent<Health>();

  Frames(1);

  EXPECT_TRUE(cache->isReady);
  EXPECT_EQ(cache->healthMod.get(), health);
  EXPECT_FALSE(cache->id);
  EXPECT_FALSE(cache->patrolMod);
  EXPECT_FALSE(cache->brain);
  EXPECT_FALSE(cache->rb);
  EXPECT_FALSE(cache->avatar);
}

TEST_F(PerformanceCacheTest, EveryAgentSharesTheFirstPoolOfTheScene) {
  auto* first = Make("Object Pool")->AddComponent<ObjectPool>();
  // A second pool with the same name, which neither agent may pick.
  Make("Object Pool")->AddComponent<ObjectPool>();
  auto* a = Make("a")->AddComponent<PerformanceCache>();
  auto* b = Make("b")->AddComponent<PerformanceCache>();
  Frames(1);
  EXPECT_EQ(a->objectPool.get(), first);
  EXPECT_EQ(b->objectPool.get(), first);
}

TEST_F(PerformanceCacheTest, NoPoolLogsTheNoteOncePerAgentAndStillGetsReady) {
  auto* a = Make("a")->AddComponent<PerformanceCache>();
  auto* b = Make("b")->AddComponent<PerformanceCache>();
  // Five frames rather than one, so a note repeated each frame would push the count past the two
  // expected from two agents.
  Frames(5);
  EXPECT_TRUE(a->isReady);
  EXPECT_TRUE(b->isReady);
  EXPECT_FALSE(a->objectPool);
  EXPECT_EQ(LogCount(kNoPoolLine), 2) << AllLogs();
  int exact = 0;
  // Equality shows that nothing is added before or after the note, which LogCount alone would let
  // through.
  for (const auto& line : platform::Debug::Lines()) exact += line.text == kNoPoolLine ? 1 : 0;
  EXPECT_EQ(exact, 2);
}

// Answers two sides of the contract without being any of the framework's modules.
class StandIn : public Base, public AgentVitals, public AgentMind {
 public:
  bool alive = true;
  bool paused = false;
  bool IsAlive() const override { return alive; }
  float CurrentHealth() const override { return alive ? 1.0f : 0.0f; }
  float GetHealthPercentage() const override { return alive ? 100.0f : 0.0f; }
  // Only the name "on" answers true.
  bool GetFlag(std::string_view name) override { return name == "on"; }
  bool IsPaused() const override { return paused; }
  void SetPaused(bool value) override { paused = value; }
};
// These two answer no side of the contract, so only their type can find them.
class Sidekick : public Base {};
class Latecomer : public Base {};

TEST_F(PerformanceCacheTest, WhicheverModuleAnswersASideIsHandedOutAndAnyModuleTypeCanBeAskedFor) {
  GameObject* go = Make("agent");
  auto* cache = go->AddComponent<PerformanceCache>();
  auto* standIn = go->AddComponent<StandIn>();
  auto* health = go->AddComponent<Health>();  // a second answer to the vitals side: the first wins
  auto* sidekick = go->AddComponent<Sidekick>();
  Frames(1);

  EXPECT_EQ(cache->vitals(), standIn);
  EXPECT_EQ(cache->mind(), standIn);
  EXPECT_EQ(cache->vitalsModule(), standIn);
  EXPECT_EQ(cache->healthMod.get(), health);
  EXPECT_EQ(cache->targeting(), nullptr);
  EXPECT_EQ(cache->Module<Sidekick>(), sidekick);
  EXPECT_EQ(cache->Module<Health>(), health);
  EXPECT_EQ(cache->Module<Brain>(), nullptr);

  // The switches go through the sides: the stand-in is paused, and its death keeps health off.
  cache->DisableAgent();
  EXPECT_TRUE(standIn->paused);
  standIn->alive = false;
  const PerformanceCache::AgentSwitches before = cache->CaptureAgentSwitches();
  EXPECT_TRUE(before.paused);
  EXPECT_TRUE(before.dead);

  // Modules added after the first run are not taken; a destroyed one empties its sides.
  go->AddComponent<Latecomer>();
  platform::Object::Destroy(standIn);
  Frames(1);
  EXPECT_EQ(cache->Module<Latecomer>(), nullptr);
  // Health is still on the agent and could answer, but the side is not filled again once its first
  // module is gone.
  EXPECT_EQ(cache->vitals(), nullptr);
  EXPECT_EQ(cache->mind(), nullptr);
}

class PerformanceCacheSwitchTest : public testsupport::EngineTest {};

TEST_F(PerformanceCacheSwitchTest, DisableAndEnableSwitchTheSixModulesAndThePauseFlag) {
  coretest::Agent agent = coretest::AddAgent(Make("agent"));
  Frames(1);
  // Confirms that all six start enabled; otherwise the zero after disabling would prove little.
  ASSERT_EQ(agent.EnabledSwitchedCount(), 6);

  agent.cache->DisableAgent();
  EXPECT_TRUE(agent.brain->pause);
  EXPECT_EQ(agent.EnabledSwitchedCount(), 0);
  // The brain component, the wander module and the animator are not the cache's to switch.
  EXPECT_TRUE(agent.brain->enabled());
  EXPECT_TRUE(agent.wander->enabled());
  EXPECT_TRUE(agent.animator->enabled());

  agent.cache->EnableAgent();
  EXPECT_FALSE(agent.brain->pause);
  EXPECT_EQ(agent.EnabledSwitchedCount(), 6);

  // The second pair switches the same parts. No time passes between the two calls, so the delayed
  // collider shutdown does not come into play here.
  agent.cache->DisableAllMovingParts();
  EXPECT_TRUE(agent.brain->pause);
  EXPECT_EQ(agent.EnabledSwitchedCount(), 0);
  agent.cache->EnableAllMovingParts();
  EXPECT_FALSE(agent.brain->pause);
  EXPECT_EQ(agent.EnabledSwitchedCount(), 6);
}

// The pause flag has nowhere to go without a brain, and both pairs of switches must get past that
// and still reach the modules.
TEST_F(PerformanceCacheSwitchTest, WithoutABrainTheModulesStillSwitch) {
  coretest::Agent agent = coretest::AddAgent(Make("agent"), /*withBrain=*/false);
  Frames(1);
  agent.cache->DisableAgent();
  EXPECT_EQ(agent.EnabledSwitchedCount(), 0);
  agent.cache->EnableAgent();
  EXPECT_EQ(agent.EnabledSwitchedCount(), 6);
  agent.cache->DisableAllMovingParts();
  EXPECT_EQ(agent.EnabledSwitchedCount(), 0);
  agent.cache->EnableAllMovingParts();
  EXPECT_EQ(agent.EnabledSwitchedCount(), 6);
}

TEST_F(PerformanceCacheSwitchTest, AnAgentWithOnlySomeModulesSwitchesWhatItHas) {
  GameObject* go = Make("agent");
  auto* cache = go->AddComponent<PerformanceCache>();
  auto* brain = go->AddComponent<Brain>();
  auto* health = go->AddComponent<Health>();
  // Most module fields stay empty after this first run, so the switches below have to skip them
  // and act on the two that are set.
  Frames(1);
  cache->DisableAgent();
  EXPECT_TRUE(brain->pause);
  EXPECT_FALSE(health->enabled());
  cache->EnableAgent();
  EXPECT_FALSE(brain->pause);
  EXPECT_TRUE(health->enabled());
}

class DisableCollidersTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    agent = coretest::AddAgent(Make("agent"));
    rb = agent.object->AddComponent<platform::Rigidbody>();
    // Without gravity the only motion is the velocity set at the end of SetUp.
    rb->useGravity = false;
    ownCollider = agent.object->AddComponent<platform::BoxCollider>();
    // The body and the collider must be on the object before this frame, when the cache does its
    // lookup.
    Frames(1);
    // A moving body makes the later check for zero velocity meaningful.
    rb->SetVelocity({0, 0, 3});
  }

  // Needs both the collider off and the body kinematic. Its negation would pass with just one of
  // them done, so tests that expect no shutdown check the two parts separately.
  bool CollidersDisabled() const { return !ownCollider->enabled() && rb->isKinematic; }

  coretest::Agent agent;
  platform::Rigidbody* rb = nullptr;
  platform::BoxCollider* ownCollider = nullptr;
};

TEST_F(DisableCollidersTest, ThreeSecondsAfterDisablingTheBodyStopsAndTheColliderGoesOff) {
  agent.cache->DisableAllMovingParts();
  EXPECT_TRUE(agent.brain->pause);
  // 2.9 s is just short of the three-second delay, and the further 0.2 s reaches 3.1, just past
  // it.
  Seconds(2.9f);
  EXPECT_TRUE(ownCollider->enabled());
  EXPECT_FALSE(rb->isKinematic);
  Seconds(0.2f);
  EXPECT_TRUE(CollidersDisabled());
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));

  // Bringing the agent back does not undo the collider shutdown.
  agent.cache->EnableAgent();
  // The modules and the brain return, but the collider stays off and the body kinematic: enabling
  // can cancel a pending shutdown, not reverse one that has run.
  Seconds(0.5f);
  EXPECT_FALSE(agent.brain->pause);
  EXPECT_EQ(agent.EnabledSwitchedCount(), 6);
  EXPECT_TRUE(CollidersDisabled());
}

TEST_F(DisableCollidersTest, EnablingBeforeTheShutdownCancelsIt) {
  // Both passes use the same agent. The second can start only because the first cancelled its
  // shutdown and left the collider on.
  for (bool allMovingParts : {false, true}) {
    SCOPED_TRACE(allMovingParts ? "EnableAllMovingParts" : "EnableAgent");
    agent.cache->DisableAllMovingParts();
    Seconds(1.0f);
    if (allMovingParts) agent.cache->EnableAllMovingParts();
    else agent.cache->EnableAgent();
    // One second plus three puts the clock at 4 s after the disable, well past the moment the
    // shutdown would have run.
    Seconds(3.0f);
    EXPECT_TRUE(ownCollider->enabled());
    EXPECT_FALSE(rb->isKinematic);
  }
}

}  // namespace
