/*
 * Plays EffectsBuilder records by name on one agent and checks what each play does to the agent's
 * parts and to the scene. The fixture builds the agent and a pool for each test; a test usually
 * adds records, runs one frame so that the components get their first run, calls Play and then
 * looks at the state. Forces and timers need further frames before their result can be read.
 * Templates with a Probe report each copy through a static hook while Play is still running, so a
 * spawn also serves as a moment at which other state can be sampled.
 */
#include "agents/effects/effects_builder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/core/performance_cache.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/ragdoll_animator.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::EffectsBuilder;
using Effect = vandrel::EffectsBuilder::Effects;

// Prefix of the builder's warnings. Tests join it with a message to match the whole line, count it
// to see how often a play warned, or check that it is absent.
constexpr const char* kBuilderWarning =
    "<color=green><b>{VANDREL} </b></color><color=red><b>{WARNING}{Effects Builder} </b></color>";

// Sits on spawn templates; every copy that becomes active reports its name to the hook.
class Probe : public platform::Behaviour {
 public:
  // Static because the builder makes the copies itself, so a test has no chance to hand each one a
  // callback. While it is empty, enabling a copy reports nothing.
  static inline std::function<void(GameObject&)> hook;
  void OnEnable() override {
    if (hook) hook(gameObject());
  }
};

// An agent with a module cache, the builder, an animator, a gravity-free rigidbody, an identity
// and awareness; a pool in the scene; probe templates that record the agent's state when spawned.
class EffectsBuilderTest : public testsupport::EngineTest {
 protected:
  // The dodge test calls this again for each of its cases. Every component pointer is assigned
  // anew here, but trace keeps its earlier entries.
  void SetUp() override {
    EngineTest::SetUp();
    agent = Make("Agent");
    cache = agent->AddComponent<vandrel::PerformanceCache>();
    builder = agent->AddComponent<EffectsBuilder>();
    builder->effects.reserve(16);  // tests keep references to records while adding more
    animator = agent->AddComponent<platform::Animator>();
    animator->AddParameter("Dead", platform::AnimatorControllerParameterType::Bool);
    animator->AddParameter("Hit", platform::AnimatorControllerParameterType::Trigger);
    animator->AddParameter("Stage", platform::AnimatorControllerParameterType::Int);
    animator->AddParameter("Blend", platform::AnimatorControllerParameterType::Float);
    body = agent->AddComponent<platform::Rigidbody>();
    // Without gravity only a dodge moves the body, so the tests can read a y velocity near 0 as
    // "no push yet" even after several tenths of a second.
    body->useGravity = false;
    identity = agent->AddComponent<vandrel::Identity>();
    identity->faction = "Red";
    awareness = agent->AddComponent<vandrel::Awareness>();
    awareness->enemyFactions = {"Blue"};
    awareness->friendlyFactions = {"Red"};
    GameObject* poolObject = Make("Object Pool");
    pool = poolObject->AddComponent<vandrel::ObjectPool>();
    spark = GameObject::CreateTemplate("Spark");
    vandrel::ObjectPool::ObjectsToPool slot;
    slot.PoolObject = spark;
    // The pool test relies on this number: it expects exactly two ready copies after the first
    // frame.
    slot.AmountToPool = 2;
    pool->objectsToPool.push_back(slot);
    // The default hook only records. Tests that need more replace it, and from then on trace and
    // lastSpawned are no longer filled unless the new hook does so.
    Probe::hook = [this](GameObject& spawned) {
      trace.push_back(spawned.name);
      lastSpawned = &spawned;
    };
  }
  void TearDown() override {
    // The hook captures the fixture, and in some tests locals of the test body, so it is dropped
    // before the base class tears down the scene.
    Probe::hook = nullptr;
    EngineTest::TearDown();
  }

  // Copies get "(Clone)" added to the template's name, so a template "a" shows up in trace as
  // "a(Clone)".
  GameObject* ProbeTemplate(const std::string& name) {
    GameObject* t = GameObject::CreateTemplate(name);
    t->AddComponent<Probe>();
    return t;
  }
  // The returned reference points into builder->effects and holds only while the list stays within
  // its 16 reserved records; a 17th would move them all.
  Effect& Add(const std::string& name) {
    builder->effects.push_back(Effect{});
    builder->effects.back().name = name;
    return builder->effects.back();
  }
  // A record that spawns one copy of `templ` where the agent stands.
  Effect& AddSpawner(const std::string& name, GameObject* templ) {
    Effect& e = Add(name);
    e.spawnObjects.Enable = true;
    e.spawnObjects.SpawnTheseObjects = {templ};
    return e;
  }
  static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    return clip;
  }
  // Velocity in the agent's own axes after one physics step.
  Vector3 LocalVelocityAfterStep() {
    // A push shows in the velocity only after a physics step, hence the frame before reading.
    // Turning the world velocity into local axes lets the expected signs hold whichever way the
    // agent faces.
    Frames(1);
    return agent->transform().InverseTransformDirection(body->velocity());
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& t : trace) n += t == name ? 1 : 0;
    return n;
  }

  GameObject* agent = nullptr;
  vandrel::PerformanceCache* cache = nullptr;
  EffectsBuilder* builder = nullptr;
  platform::Animator* animator = nullptr;
  platform::Rigidbody* body = nullptr;
  vandrel::Identity* identity = nullptr;
  vandrel::Awareness* awareness = nullptr;
  vandrel::ObjectPool* pool = nullptr;
  GameObject* spark = nullptr;
  std::vector<std::string> trace;  // names of the copies spawned, in order
  // A Ref rather than a raw pointer, because it tests false once the copy is destroyed, and a test
  // waits for exactly that.
  platform::Ref<GameObject> lastSpawned;
};

// Each record's spawn is the sampling point. The outer copy appears after the sound starts but
// before the animator, drop and ragdoll steps. The inner copy appears during the chain, when those
// three are done but the faction, destroy and disable steps are not. Echo then sets "Green", and
// Die overwrites it with "Blue".
TEST_F(EffectsBuilderTest, EveryPartRunsInItsFixedOrder) {
  GameObject* helmet = Make("Helmet", {0, 2, 0});
  helmet->transform().SetParent(&agent->transform());
  agent->AddComponent<vandrel::RagdollAnimator>();
  Effect& die = AddSpawner("Die", ProbeTemplate("Outer"));
  die.playSound.Enable = true;
  die.playSound.SoundClips = {Clip("scream")};
  die.animatorControl.Enable = true;
  die.animatorControl.SetAnimationBool = true;
  die.animatorControl.AnimBoolName = "Dead";
  die.dodgeEffect.enable = true;
  die.dodgeEffect.upForce = 5.0f;
  die.dropAttachedObjectsEbx.enable = true;
  die.dropAttachedObjectsEbx.dropTheseObjects = {helmet};
  die.ragdoll.enableRagdoll = true;
  die.effectChaining.enable = true;
  die.effectChaining.effectNames = {"Echo"};
  die.destroySelf.enable = true;
  die.destroySelf.useTimer = true;
  // With a timer the agent counts as being destroyed as soon as Play returns, yet stays in the
  // scene for the second; the check after 1.1 seconds finds it gone.
  die.destroySelf.timer = 1.0f;
  die.disableAgent.disableAgentComponents = true;
  die.factions.changeFaction = true;
  die.factions.newFaction = "Blue";
  Effect& echo = AddSpawner("Echo", ProbeTemplate("Inner"));
  echo.factions.changeFaction = true;
  echo.factions.newFaction = "Green";
  // The hook below reads effectAudioSource, which exists only after the builder's first run.
  Frames(1);

  auto ragdoll = agent->GetComponent<vandrel::RagdollAnimator>();
  // Replaces the recording hook with one that writes the whole agent state into trace, one line
  // per copy. It refers to locals of this test, so it must not outlive the test body; TearDown
  // clears it.
  Probe::hook = [&](GameObject& spawned) {
    std::string s = spawned.name;
    s += " sound=" + std::to_string(builder->effectAudioSource->isPlaying());
    s += " dead=" + std::to_string(animator->GetBool("Dead"));
    s += " dropped=" + std::to_string(helmet->transform().parent() == nullptr);
    s += " ragdoll=" + std::to_string(ragdoll->isRagdoll());
    s += " faction=" + identity->faction;
    s += " destroying=" + std::to_string(agent->isDestroying());
    s += " aware=" + std::to_string(awareness->enabled());
    trace.push_back(s);
  };
  builder->Play("Die");

  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0], "Outer(Clone) sound=1 dead=0 dropped=0 ragdoll=0 faction=Red destroying=0 aware=1");
  EXPECT_EQ(trace[1], "Inner(Clone) sound=1 dead=1 dropped=1 ragdoll=1 faction=Red destroying=0 aware=1");
  // The outer record's last three steps run after its chain, so its faction wins.
  EXPECT_EQ(identity->faction, "Blue");
  EXPECT_TRUE(agent->isDestroying());
  EXPECT_FALSE(awareness->enabled());
  // Disabling the agent's components spares the builder itself, which lets a dodge that is still
  // waiting go off later.
  EXPECT_TRUE(builder->enabled());
  EXPECT_EQ(builder->effectAudioSource->clip->name, "scream");
  EXPECT_EQ(builder->lastEffectIndex, 1);  // the chained record began last
  Seconds(1.1f);
  EXPECT_EQ(GameObject::Find("Agent"), nullptr);
}

TEST_F(EffectsBuilderTest, NamesMatchExactlyAndTheFirstRecordWins) {
  AddSpawner("Hit", ProbeTemplate("First"));
  AddSpawner("Hit", ProbeTemplate("Second"));
  Frames(1);
  // Seeded with 1 so that both outcomes are visible: still 1 after the misses means they left it
  // alone, and 0 after the hit means that the first record was written.
  builder->lastEffectIndex = 1;
  for (const char* miss : {"hit", "Hit ", "HIT", ""}) {
    builder->Play(miss);
    EXPECT_TRUE(Logged(std::string(kBuilderWarning) + "Requested Effect '" + miss +
                       "' does not exist! Did you spell it right? It's case sensitive."))
        << AllLogs();
  }
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(builder->lastEffectIndex, 1);  // a miss keeps the last index
  builder->Play("Hit");
  EXPECT_EQ(trace, std::vector<std::string>{"First(Clone)"});
  EXPECT_EQ(builder->lastEffectIndex, 0);
}

// The chain runs depth first. A spawns its own copy, then B plays to its end including its chained
// D, and only then comes C. The unknown name between them warns but does not stop the rest.
TEST_F(EffectsBuilderTest, ChainPlaysEachNameToItsEndAndSkipsMissingOnes) {
  Effect& a = AddSpawner("A", ProbeTemplate("a"));
  a.effectChaining.enable = true;
  a.effectChaining.effectNames = {"B", "Nope", "C"};
  Effect& b = AddSpawner("B", ProbeTemplate("b"));
  b.effectChaining.enable = true;
  b.effectChaining.effectNames = {"D"};
  AddSpawner("C", ProbeTemplate("c"));
  AddSpawner("D", ProbeTemplate("d"));
  Frames(1);
  builder->Play("A");
  EXPECT_EQ(trace, (std::vector<std::string>{"a(Clone)", "b(Clone)", "d(Clone)", "c(Clone)"}));
  EXPECT_TRUE(Logged("Requested Effect 'Nope' does not exist!"));
}

// B's list names A, B and A again while both records are still playing. All three entries are cut,
// but the play logs a single warning, and each record has spawned just once.
TEST_F(EffectsBuilderTest, ChainLoopingBackIsCutWithOneWarning) {
  Effect& a = AddSpawner("A", ProbeTemplate("a"));
  a.effectChaining.enable = true;
  a.effectChaining.effectNames = {"B"};
  Effect& b = AddSpawner("B", ProbeTemplate("b"));
  b.effectChaining.enable = true;
  b.effectChaining.effectNames = {"A", "B", "A"};
  Frames(1);
  builder->Play("A");
  EXPECT_EQ(trace, (std::vector<std::string>{"a(Clone)", "b(Clone)"}));
  EXPECT_EQ(LogCount(kBuilderWarning), 1) << AllLogs();
  EXPECT_TRUE(Logged("Effect 'A' chains back to itself"));
  // The next play is a fresh one: it reports again, and a record repeated without a loop still plays.
  builder->Play("A");
  // The count covers the whole test: one warning from the first play and one from the second, so
  // the state that limits them to one is reset between plays.
  EXPECT_EQ(LogCount(kBuilderWarning), 2);
  Effect& twice = AddSpawner("Twice", ProbeTemplate("t"));
  twice.effectChaining.enable = true;
  // The first C has finished before the second starts. A record counts as looping only while it is
  // still playing, not because it has played before.
  twice.effectChaining.effectNames = {"C", "C"};
  AddSpawner("C", ProbeTemplate("c"));
  trace.clear();
  builder->Play("Twice");
  EXPECT_EQ(trace, (std::vector<std::string>{"t(Clone)", "c(Clone)", "c(Clone)"}));
}

TEST_F(EffectsBuilderTest, DodgePushesAlongTheAgentsOwnAxes) {
  struct Case {
    const char* label;
    std::function<void(EffectsBuilder::DodgeEffect&)> set;
    // A 0 means that the axis must stay within 1e-4 of rest. Opposite forces are summed before the
    // sign is taken: up 10 and down 4 leave 6 upwards, so y is 1, while up 2 and down 4 leave -2,
    // so y is -1.
    Vector3 expectedSign;  // sign of each local velocity component
  } cases[] = {
      {"up and down add up",
       [](auto& d) {
         d.upForce = 10;
         d.downForce = 4;
       },
       {0, 1, 0}},
      {"down wins",
       [](auto& d) {
         d.upForce = 2;
         d.downForce = 4;
       },
       {0, -1, 0}},
      {"right", [](auto& d) { d.rightForce = 5; }, {1, 0, 0}},
      {"left", [](auto& d) { d.leftForce = 5; }, {-1, 0, 0}},
      {"forward", [](auto& d) { d.forwardForce = 5; }, {0, 0, 1}},
      {"back and up",
       [](auto& d) {
         d.backForce = 5;
         d.upForce = 3;
       },
       {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Builds a new agent for each case, so that neither velocity nor records carry over from the
    // one before.
    SetUp();
    // Turned by 90 degrees, the agent's forward is world +x. A push along world axes would then
    // land on the wrong local axis and be noticed.
    agent->transform().SetRotation(platform::Quat::Euler(0, 90, 0));
    Effect& e = Add("Dodge");
    e.dodgeEffect.enable = true;
    c.set(e.dodgeEffect);
    Frames(1);
    builder->Play("Dodge");
    const Vector3 v = LocalVelocityAfterStep();
    for (int axis = 0; axis < 3; ++axis) {
      if (c.expectedSign[axis] == 0) {
        EXPECT_NEAR(v[axis], 0.0f, 1e-4f) << axis;
      } else {
        EXPECT_GT(v[axis] * c.expectedSign[axis], 0.01f) << axis;
      }
    }
  }
}

// Both sides of each pair have the same force 5. Applying both would give 5 - 5 = 0 and applying
// neither would give 0 too, so a velocity on every axis proves that one side was picked in each
// pair.
TEST_F(EffectsBuilderTest, RandomDodgePicksExactlyOneSideOfEachPair) {
  Effect& e = Add("Dodge");
  e.dodgeEffect.enable = true;
  e.dodgeEffect.randomPickUpDown = true;
  e.dodgeEffect.randomPickRightLeft = true;
  e.dodgeEffect.randomPickForwardBack = true;
  e.dodgeEffect.upForce = e.dodgeEffect.downForce = 5;
  e.dodgeEffect.rightForce = e.dodgeEffect.leftForce = 5;
  e.dodgeEffect.forwardForce = e.dodgeEffect.backForce = 5;
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    // Without this reset, a push to the right followed by one to the left would add up to 0 and
    // look as if nothing had been picked.
    body->SetVelocity({0, 0, 0});
    builder->Play("Dodge");
    const Vector3 v = LocalVelocityAfterStep();
    for (int axis = 0; axis < 3; ++axis) EXPECT_GT(std::abs(v[axis]), 0.01f) << i << " " << axis;
  }
}

// Playing Idle moves lastEffectIndex to 1 while the dodge of record 0 is waiting. A timer that
// looked up the index when it fires would find Idle, which has no dodge, and the agent would never
// jump.
TEST_F(EffectsBuilderTest, DelayedDodgeUsesTheRecordThatScheduledIt) {
  Effect& jump = Add("Jump");
  jump.dodgeEffect.enable = true;
  jump.dodgeEffect.delayDodge = true;
  jump.dodgeEffect.delayTime = 0.5f;
  jump.dodgeEffect.upForce = 10;
  Add("Idle");  // no dodge of its own
  Frames(1);
  builder->Play("Jump");
  builder->Play("Idle");
  EXPECT_EQ(builder->lastEffectIndex, 1);
  // 0.3 seconds is short of the 0.5 delay, so nothing has moved; the next wait brings the total to
  // 0.6 and the push must have happened.
  Seconds(0.3f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
  Seconds(0.3f);
  EXPECT_GT(body->velocity().y, 0.01f);
}

// Up is due at 0.5 seconds. Right, played at 0.2, takes its place and is due at about 0.7. Forward
// pushes at once and must leave Right waiting. In the end there is velocity along x and z but none
// along y.
TEST_F(EffectsBuilderTest, NewDelayedDodgeReplacesThePendingOneButAnImmediateDoesNot) {
  Effect& up = Add("Up");
  up.dodgeEffect.enable = true;
  up.dodgeEffect.delayDodge = true;
  up.dodgeEffect.delayTime = 0.5f;
  up.dodgeEffect.upForce = 10;
  Effect& right = Add("Right");
  // Copies the delay settings too; the next two lines only swap the direction, so Right differs
  // from Up in nothing but where it pushes.
  right.dodgeEffect = up.dodgeEffect;
  right.dodgeEffect.upForce = 0;
  right.dodgeEffect.rightForce = 10;
  Effect& forward = Add("Forward");
  forward.dodgeEffect.enable = true;
  forward.dodgeEffect.delayDodge = true;  // a delay of 0 dodges at once
  forward.dodgeEffect.forwardForce = 10;
  Frames(1);
  builder->Play("Up");
  Seconds(0.2f);
  builder->Play("Right");
  builder->Play("Forward");
  Frames(1);
  EXPECT_GT(body->velocity().z, 0.01f);
  Seconds(1.0f);
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_GT(v.x, 0.01f);
}

// Dodge called directly takes its record from lastEffectIndex. With one record, 7 and -1 are both
// out of range, and later the rigidbody is gone. Each call has to return quietly, so reaching the
// end is the whole check.
TEST_F(EffectsBuilderTest, DodgeGuardsItsIndexAndRigidbody) {
  Effect& e = Add("Up");
  e.dodgeEffect.enable = true;
  e.dodgeEffect.upForce = 10;
  Frames(1);
  builder->lastEffectIndex = 7;
  builder->Dodge();
  builder->lastEffectIndex = -1;
  builder->Dodge();
  // From here on the fixture's body pointer is dead and must not be used in this test.
  platform::Object::DestroyImmediate(body);
  builder->Play("Up");
  builder->lastEffectIndex = 0;
  builder->Dodge();
  Frames(1);
  SUCCEED();
}

// Both halves schedule the same dodge. Playing Off disables the agent's components but leaves the
// builder running, so the dodge fires. Disabling the builder itself drops the waiting dodge.
TEST_F(EffectsBuilderTest, DelayedDodgeSurvivesAgentDisablingButNotTheBuildersEnd) {
  Effect& e = Add("Up");
  e.dodgeEffect.enable = true;
  e.dodgeEffect.delayDodge = true;
  e.dodgeEffect.delayTime = 0.5f;
  e.dodgeEffect.upForce = 10;
  Effect& off = Add("Off");
  off.disableAgent.disableAgentComponents = true;
  Frames(1);
  builder->Play("Up");
  builder->Play("Off");
  Seconds(0.6f);
  EXPECT_GT(body->velocity().y, 0.01f);

  // Clears the speed left by the first half, so that any y velocity at the end could only come
  // from the second dodge.
  body->SetVelocity({0, 0, 0});
  builder->Play("Up");
  builder->SetEnabled(false);
  Seconds(0.6f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
}

TEST_F(EffectsBuilderTest, SoundPicksFromItsClipsAndSetsOnlyWhatIsAsked) {
  Effect& one = Add("One");
  one.playSound.Enable = true;
  one.playSound.SoundClips = {Clip("bang")};
  one.playSound.Loop = true;
  Effect& tuned = Add("Tuned");
  tuned.playSound = one.playSound;
  tuned.playSound.Loop = false;
  tuned.playSound.SetNewVolume = true;
  tuned.playSound.NewVolume = 0.25f;
  tuned.playSound.SetNewSpatialBlend = true;
  tuned.playSound.NewSpatialBlend = 1.0f;
  Effect& silent = Add("Silent");
  // Enabled but without clips: the play must neither start the source nor warn.
  silent.playSound.Enable = true;
  Frames(1);
  platform::AudioSource* source = builder->effectAudioSource.get();
  ASSERT_NE(source, nullptr);
  // A volume set from outside. One does not ask for a new volume, so 0.7 must survive its play.
  source->volume = 0.7f;

  builder->Play("One");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip->name, "bang");
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  builder->Play("Tuned");
  // Loop has no switch of its own: every play that starts a clip writes it, so Tuned turns off
  // what One had turned on. Volume and spatial blend change only when their flags are set.
  EXPECT_FALSE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
  // Stopped first, because the clip from Tuned would otherwise still count as playing and hide
  // what Silent did.
  source->Stop();
  builder->Play("Silent");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Logged(kBuilderWarning));
}

// Without a SpawnPosition copies appear where the agent stands; with one they take that
// transform's position and rotation. Jitter moves them around that origin.
TEST_F(EffectsBuilderTest, SpawnPlacesCopiesAtTheOriginWithJitter) {
  GameObject* marker = Make("Marker", {3, 4, 5});
  marker->transform().SetRotation(platform::Quat::Euler(0, 45, 0));
  agent->transform().SetPosition({1, 1, 1});
  GameObject* rock = ProbeTemplate("Rock");
  Effect& all = Add("All");
  all.spawnObjects.Enable = true;
  all.spawnObjects.SpawnTheseObjects = {rock, nullptr, ProbeTemplate("Pebble")};
  Effect& atMarker = AddSpawner("AtMarker", rock);
  atMarker.spawnObjects.SpawnPosition = &marker->transform();
  Effect& jitter = AddSpawner("Jitter", rock);
  jitter.spawnObjects.PickRandomRadialPos = true;
  jitter.spawnObjects.RadialDistFromPos = 2.0f;
  // Keeps y at the agent's 1 while x and z may shift by up to 2 each, so both stay between -1 and
  // 3.
  jitter.spawnObjects.SpawnAtConstantY = true;
  Effect& one = AddSpawner("One", rock);
  // The list has one entry, so each play in this mode adds exactly one copy.
  one.spawnObjects.spawnMode = EffectsBuilder::SpawnMode::SpawnOneRandom;
  Frames(1);

  builder->Play("All");  // the empty entry is skipped
  EXPECT_EQ(trace, (std::vector<std::string>{"Rock(Clone)", "Pebble(Clone)"}));
  GameObject* first = GameObject::Find("Rock(Clone)");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vector3(1, 1, 1));
  EXPECT_EQ(first->transform().rotation(), platform::Quat::identity);
  Frames(1);

  trace.clear();
  std::vector<GameObject*> spawned;
  // Collects the copies themselves instead of their names, because the checks below need their
  // transforms.
  Probe::hook = [&](GameObject& copy) { spawned.push_back(&copy); };
  builder->Play("AtMarker");
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->transform().position(), Vector3(3, 4, 5));
  EXPECT_LT(platform::Quat::Angle(spawned[0]->transform().rotation(), marker->transform().rotation()), 0.01f);

  for (int i = 0; i < 20; ++i) builder->Play("Jitter");
  ASSERT_EQ(spawned.size(), 21u);
  bool moved = false;
  // Starts at 1 to pass over the copy placed at the marker. One shifted x among the twenty is
  // enough, since a single draw may land close to the origin.
  for (size_t i = 1; i < spawned.size(); ++i) {
    const Vector3 p = spawned[i]->transform().position();
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_LE(std::abs(p.x - 1.0f), 2.0f);
    EXPECT_LE(std::abs(p.z - 1.0f), 2.0f);
    moved = moved || p.x != 1.0f;
  }
  EXPECT_TRUE(moved);

  for (int i = 0; i < 5; ++i) builder->Play("One");
  EXPECT_EQ(spawned.size(), 26u);
}

// A pooled copy is switched off and kept when its time is up, while a plain copy is destroyed.
// Both use the same AutoDestroy settings; UseObjectPool decides between the two endings.
TEST_F(EffectsBuilderTest, PooledSpawnIsTakenFromThePoolAndGoesBackAfterItsTime) {
  Effect& pooled = AddSpawner("Pooled", spark);
  pooled.spawnObjects.UseObjectPool = true;
  pooled.spawnObjects.AutoDestroy = true;
  pooled.spawnObjects.TimeToDestroy = 0.5f;
  Effect& plain = AddSpawner("Plain", ProbeTemplate("Loose"));
  plain.spawnObjects.AutoDestroy = true;
  plain.spawnObjects.TimeToDestroy = 0.5f;
  Frames(1);
  // A reference to the pool's own list, so copies the pool adds later are seen by the size check
  // at the end.
  const auto& copies = pool->objectsToPool[0].SpawnedObjects;
  ASSERT_EQ(copies.size(), 2u);

  builder->Play("Pooled");
  EXPECT_TRUE(copies[0]->activeSelf());
  Seconds(0.6f);
  // The handle must still be valid: going back to the pool means inactive, not destroyed.
  ASSERT_TRUE(copies[0]);
  EXPECT_FALSE(copies[0]->activeSelf());
  // Played far more often than the pool holds, its copies keep circulating.
  for (int i = 0; i < 20; ++i) {
    builder->Play("Pooled");
    // A play every 0.3 seconds with a life of 0.5 keeps about two copies out at a time. A pool
    // that failed to take them back would grow towards 20; the limit of 3 allows one extra for
    // frame timing.
    Seconds(0.3f);
  }
  // Longer than the 0.5 second life, so the last copy has also come back before all of them are
  // checked.
  Seconds(1.0f);
  EXPECT_LE(copies.size(), 3u);
  for (const auto& copy : copies) EXPECT_TRUE(copy && !copy->activeSelf());

  // Not pooled: a new copy, destroyed after its time.
  trace.clear();
  builder->Play("Plain");
  ASSERT_EQ(trace.size(), 1u);
  platform::Ref<GameObject> loose = lastSpawned;
  ASSERT_TRUE(loose);
  EXPECT_NE(loose->transform().parent(), &pool->transform());
  Seconds(0.6f);
  EXPECT_FALSE(loose);
}

TEST_F(EffectsBuilderTest, PooledSpawnWithoutAPoolSpawnsNothing) {
  // The pool is removed before the first frame, so the builder never gets to use it. The play must
  // then pass without a warning.
  platform::Object::DestroyImmediate(&pool->gameObject());
  Effect& pooled = AddSpawner("Pooled", spark);
  pooled.spawnObjects.UseObjectPool = true;
  Frames(1);
  builder->Play("Pooled");
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(Logged(kBuilderWarning));
}

TEST_F(EffectsBuilderTest, AnimatorPartSetsItsParametersAndSkipsEmptyNames) {
  Effect& e = Add("Anim");
  e.animatorControl.Enable = true;
  e.animatorControl.PlayAnimationState = true;
  e.animatorControl.AnimStateNames = {"Fall"};
  e.animatorControl.CrossfadeTime = 0.2f;
  e.animatorControl.SetAnimationBool = true;
  e.animatorControl.AnimBoolName = "Dead";  // NewBool left at its zero value: true
  e.animatorControl.SetAnimationInt = true;
  e.animatorControl.AnimIntName = "Stage";
  e.animatorControl.AnimIntValue = 3;
  e.animatorControl.SetAnimationFloat = true;
  e.animatorControl.AnimFloatName = "Blend";
  e.animatorControl.AnimFloatValue = 0.5f;
  e.animatorControl.SetAnimationTrigger = true;  // empty trigger name: skipped
  Frames(1);
  builder->Play("Anim");
  ASSERT_FALSE(animator->requests().empty());
  EXPECT_EQ(animator->requests().back().state, "Fall");
  EXPECT_TRUE(animator->requests().back().crossFade);
  EXPECT_FLOAT_EQ(animator->requests().back().normalizedDuration, 0.2f);
  EXPECT_TRUE(animator->GetBool("Dead"));
  EXPECT_EQ(animator->GetInteger("Stage"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);

  // Changes the stored record directly; the next play reads it afresh and writes false over the
  // earlier true.
  builder->effects[0].animatorControl.NewBool = EffectsBuilder::DropDownBool::False;
  builder->Play("Anim");
  EXPECT_FALSE(animator->GetBool("Dead"));
  // The enabled trigger with an empty name must be passed over silently, so nothing above plain
  // log level may appear.
  for (const auto& line : platform::Debug::Lines()) EXPECT_EQ(line.type, platform::LogType::Log) << line.text;
}

// The gun has only a trigger collider and gets a second, solid one; the hat is solid already and
// keeps its single collider. The destroyed entry between them must not keep the hat from dropping.
TEST_F(EffectsBuilderTest, DropDetachesOnceAndCanMakeTheObjectPhysical) {
  GameObject* gun = Make("Gun", {0.5f, 1.5f, 0});
  gun->transform().SetParent(&agent->transform());
  gun->AddComponent<platform::BoxCollider>()->isTrigger = true;
  GameObject* hat = Make("Hat", {0, 2, 0});
  hat->transform().SetParent(&agent->transform());
  hat->AddComponent<platform::BoxCollider>();
  GameObject* gone = Make("Gone");
  gone->transform().SetParent(&agent->transform());
  Effect& e = Add("Drop");
  e.dropAttachedObjectsEbx.enable = true;
  e.dropAttachedObjectsEbx.autoAddRigidbody = true;
  e.dropAttachedObjectsEbx.dropTheseObjects = {gun, gone, hat};
  Frames(1);
  platform::Object::DestroyImmediate(gone);
  // Moves the children along, which puts the gun at x = 10 + 0.5. Dropping must keep that world
  // position rather than fall back to the local offset.
  agent->transform().SetPosition({10, 0, 0});

  builder->Play("Drop");
  EXPECT_EQ(gun->transform().parent(), nullptr);
  EXPECT_LT(platform::Vec3::Distance(gun->transform().position(), Vector3(10.5f, 1.5f, 0)), 1e-4f);
  EXPECT_EQ(gun->GetComponents<platform::BoxCollider>().size(), 2u);  // the trigger got a solid companion
  EXPECT_NE(gun->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_EQ(hat->GetComponents<platform::BoxCollider>().size(), 1u);
  EXPECT_NE(hat->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_TRUE(builder->effects[0].dropAttachedObjectsEbx.dropTheseObjects.empty());

  // Attached again by hand. The first play emptied the list, so the second finds nothing to drop
  // and the gun stays on the agent.
  gun->transform().SetParent(&agent->transform());
  builder->Play("Drop");
  EXPECT_EQ(gun->transform().parent(), &agent->transform());
}

TEST_F(EffectsBuilderTest, RagdollWithoutItsComponentWarnsAndStopsTheAnimator) {
  Effect& e = Add("Fall");
  e.ragdoll.enableRagdoll = true;
  Frames(1);
  builder->Play("Fall");
  EXPECT_TRUE(Logged(std::string(kBuilderWarning) +
                     "Ragdoll Animator component not found! Using default settings which might cause strange "
                     "physics. Please add Ragdoll Animator (new in v0.95)"))
      << AllLogs();
  EXPECT_FALSE(animator->enabled());

  // With neither component present the fallback has no animator to stop, and the warning names
  // both. The fixture's animator pointer is dead from here on.
  platform::Object::DestroyImmediate(animator);
  builder->Play("Fall");
  EXPECT_TRUE(Logged(std::string(kBuilderWarning) +
                     "Ragdoll Animator component not found! Animator not found! Please add Ragdoll Animator (new in "
                     "v0.95) and Tavrin Animator"));
}

// Without a timer the agent is only removed when the frame ends. The faction step therefore still
// takes effect, and the identity can be read right after Play.
TEST_F(EffectsBuilderTest, DestroyWithoutTimerLetsThePlayFinish) {
  Effect& e = Add("Vanish");
  e.destroySelf.enable = true;
  e.factions.changeFaction = true;
  e.factions.newFaction = "Ghost";
  Frames(1);
  builder->Play("Vanish");
  EXPECT_EQ(identity->faction, "Ghost");
  EXPECT_NE(GameObject::Find("Agent"), nullptr);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Agent"), nullptr);
}

TEST_F(EffectsBuilderTest, FactionChangeCopiesNonEmptyValuesOnly) {
  Effect& e = Add("Turn");
  e.factions.changeFaction = true;
  e.factions.newFaction = "";
  e.factions.changeEnemyFactions = true;
  e.factions.newEnemyFactions = {"Red", "Green"};
  e.factions.changeFriendlyFactions = true;  // empty list: kept
  Frames(1);
  builder->Play("Turn");
  EXPECT_EQ(identity->faction, "Red");
  EXPECT_EQ(awareness->enemyFactions, (std::vector<std::string>{"Red", "Green"}));
  EXPECT_EQ(awareness->friendlyFactions, std::vector<std::string>{"Red"});
  // Changes the record after the play. Awareness still has two entries, so it holds its own copy
  // of the list and not a link to the record.
  builder->effects[0].factions.newEnemyFactions.push_back("Late");
  EXPECT_EQ(awareness->enemyFactions.size(), 2u);
}

// This agent has none of the parts the record asks for, so each step has to cope with its target
// being absent, first before the builder's first run and then after it.
TEST_F(EffectsBuilderTest, WorksWithoutCacheOrBeforeItsFirstRun) {
  GameObject* bare = Make("Bare");
  auto* lone = bare->AddComponent<EffectsBuilder>();
  lone->effects.push_back(Effect{});
  Effect& e = lone->effects.back();
  e.name = "All";
  e.playSound.Enable = true;
  e.playSound.SoundClips = {Clip("x")};
  e.animatorControl.Enable = true;
  e.dodgeEffect.enable = true;
  e.spawnObjects.Enable = true;
  e.spawnObjects.UseObjectPool = true;
  e.spawnObjects.SpawnTheseObjects = {spark};
  e.disableAgent.disableAgentComponents = true;
  e.factions.changeFaction = true;
  e.factions.newFaction = "Blue";
  lone->Play("All");  // before its first run: no audio source yet
  Frames(1);
  lone->Play("All");
  EXPECT_TRUE(trace.empty());
  // The test adds no audio source to this agent, so the one playing here came with the builder's
  // first run.
  EXPECT_TRUE(lone->effectAudioSource->isPlaying()) << AllLogs();
}

// The new record goes to the end and leaves existing ones untouched; an empty list works the same
// way.
TEST_F(EffectsBuilderTest, AddBlankEffectAppendsADefaultRecord) {
  Add("First");
  builder->AddBlankEffect();
  ASSERT_EQ(builder->effects.size(), 2u);
  EXPECT_EQ(builder->effects[0].name, "First");
  EXPECT_TRUE(builder->effects[1].name.empty());
  EXPECT_FALSE(builder->effects[1].spawnObjects.Enable);
  builder->effects.clear();
  builder->AddBlankEffect();
  EXPECT_EQ(builder->effects.size(), 1u);
}

}  // namespace
