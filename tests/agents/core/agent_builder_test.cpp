/*
 * Checks how AgentBuilder assembles an agent: the cache goes on first, modules follow with their
 * settings, and Faction passes a side to the modules that can hold one. Build finishes the agent
 * and wakes it if the builder had put it to sleep. A probe component records what its setting was
 * when it woke, which exposes the order of waking and configuring.
 */
#include "agents/core/agent_builder.h"

#include <string>
#include <vector>

#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using namespace vandrel;

// Records, when it wakes, the setting it was given after it was added.
class WakeProbe : public Base {
 public:
  int setting = 0;
  // -1 tells a probe that never woke from one that woke before its setting was given, which
  // records 0.
  int seenAtAwake = -1;
  void Awake() override { seenAtAwake = setting; }
};

class AgentBuilderTest : public testsupport::EngineTest {};

TEST_F(AgentBuilderTest, TheCacheComesFirstAndTheSideReachesTheIdentityAndTheAwareness) {
  AgentBuilder b("Blue 1");
  GameObject* go = b.At({1, 0, 2}, 90.0f)
                       .With<Awareness>([](Awareness& a) { a.enemyFactions = {"Green"}; })
                       .With<Identity>()
                       .Faction("Blue", {"Red"}, {"Blue", "White"})
                       .Build();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name, "Blue 1");
  EXPECT_EQ(go->transform().position(), platform::Vector3(1, 0, 2));
  EXPECT_NEAR(go->transform().eulerAngles().y, 90.0f, 1e-3f);
  // GetComponent returns the first match and the cache is itself a Base, so equality means it was
  // added before the other modules.
  EXPECT_EQ(go->GetComponent<Base>(), go->GetComponent<PerformanceCache>());
  EXPECT_EQ(b.Get<Identity>()->faction, "Blue");
  // The list given to Faction replaces the Green set earlier.
  EXPECT_EQ(b.Get<Awareness>()->enemyFactions, (std::vector<std::string>{"Red"}));
  EXPECT_EQ(b.Get<Awareness>()->friendlyFactions, (std::vector<std::string>{"Blue", "White"}));

  Frames(1);
  EXPECT_EQ(b.Get<PerformanceCache>()->awareMod.get(), b.Get<Awareness>());
}

TEST_F(AgentBuilderTest, ASideWithoutListsOrWithoutModulesToTakeItChangesOnlyWhatIsThere) {
  AgentBuilder listsKept("a");
  listsKept.With<Awareness>([](Awareness& a) { a.enemyFactions = {"Green"}; }).Faction("Blue").Build();
  EXPECT_EQ(listsKept.Get<Awareness>()->enemyFactions, (std::vector<std::string>{"Green"}));

  AgentBuilder bare("b");  // no identity, no awareness: nothing to take the side, nothing breaks
  EXPECT_NE(bare.Faction("Blue", {"Red"}).Build(), nullptr);
}

TEST_F(AgentBuilderTest, AuthoredInactiveWakesTheModulesOnlyAfterTheirSettings) {
  for (bool inactive : {false, true}) {
    SCOPED_TRACE(inactive ? "authored inactive" : "active");
    AgentBuilder b("agent");
    if (inactive) b.AuthoredInactive();
    b.With<WakeProbe>([](WakeProbe& p) { p.setting = 7; });
    EXPECT_EQ(b.object().activeSelf(), !inactive);
    b.Build();
    EXPECT_TRUE(b.object().activeSelf());
    // On an active object Awake runs inside the add, before the lambda sets 7, so the probe saw 0;
    // on an inactive one it waits until Build activates the object.
    EXPECT_EQ(b.Get<WakeProbe>()->seenAtAwake, inactive ? 7 : 0);
  }
}

TEST_F(AgentBuilderTest, AnExistingObjectKeepsItsCacheAndItsOwnState) {
  GameObject* go = Make("agent");
  auto* own = go->AddComponent<PerformanceCache>();
  AgentBuilder b(*go);
  b.With<Identity>().Build();
  EXPECT_EQ(go->GetComponents<PerformanceCache>().size(), 1u);
  EXPECT_EQ(b.Get<PerformanceCache>(), own);

  GameObject* asleep = Make("asleep");
  asleep->SetActive(false);
  AgentBuilder(*asleep).AuthoredInactive().With<Identity>().Build();
  EXPECT_FALSE(asleep->activeSelf());  // only an object the builder put to sleep is woken
}

}  // namespace
