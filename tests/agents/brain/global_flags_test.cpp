// Flag lookups of the brain and of the scene-wide global flags, and global flags kept across loads.

#include "agents/brain/global_flags.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using braintest::ExactLines;
using braintest::Tagged;
using vandrel::GlobalFlags;

// The blanks inside the quotes belong to the logged text. A brain that finds no global flags
// component words its line differently, so that text is spelled out where it is tested.
std::string Missing(const std::string& name) {
  return "Requested Flag name ' " + name + " ' not found! - Did you spell it right? Case sensitive.";
}

class FlagsTest : public testsupport::EngineTest {};

TEST_F(FlagsTest, BrainFlagsAreFoundByFirstExactName) {
  braintest::Agent a = braintest::MakeAgent("Grunt");
  a.brain->flags = {{"Alert", false}, {"Alert", false}, {"Calm", true}};
  a.brain->SetFlag("Alert", true);
  EXPECT_TRUE(a.brain->flags[0].Active);
  EXPECT_FALSE(a.brain->flags[1].Active);
  // The two states are swapped so that a lookup reading the second entry would return true and
  // fail the next check.
  a.brain->flags[0].Active = false;
  a.brain->flags[1].Active = true;
  EXPECT_FALSE(a.brain->GetFlag("Alert"));  // the second namesake is never read
  EXPECT_TRUE(a.brain->GetFlag("Calm"));
  EXPECT_EQ(LogCount("not found"), 0);
}

TEST_F(FlagsTest, BrainFlagMissesAreCaseSensitiveAndLoggedUnderBrain) {
  braintest::Agent a = braintest::MakeAgent("Grunt");
  a.brain->flags = {{"Alert", true}};
  // The stored flag is true, so false here is the answer for a name that was not found, not the
  // flag's state.
  EXPECT_FALSE(a.brain->GetFlag("alert"));
  a.brain->SetFlag("ALERT", false);
  // Setting an unknown name neither changes the near match nor adds an entry.
  EXPECT_TRUE(a.brain->flags[0].Active);
  EXPECT_EQ(ExactLines(Tagged("Brain", Missing("alert"))), 1) << AllLogs();
  EXPECT_EQ(ExactLines(Tagged("Brain", Missing("ALERT"))), 1);
}

TEST_F(FlagsTest, GlobalFlagWithoutComponentOrNameLogsWhereItFailed) {
  braintest::Agent a = braintest::MakeAgent("Grunt");
  // No global flags component exists yet, so the brain itself logs the miss. Once one exists, a
  // wrong name is logged under "Global Flags" instead.
  EXPECT_FALSE(a.brain->GetGlobalFlag("Siren"));
  EXPECT_EQ(ExactLines(Tagged("Brain",
                              "Requested Global Flag name ' Siren ' not found! - Did you spell it right? "
                              "Case sensitive.")),
            1)
      << AllLogs();
  GlobalFlags* global = Make("World")->AddComponent<GlobalFlags>();
  global->flags = {{"Siren", true}, {"Siren", false}};
  // The brain finds a component created after its failed lookup, so that failure is not
  // remembered. Of the two namesakes the first, true, wins.
  EXPECT_TRUE(a.brain->GetGlobalFlag("Siren"));
  EXPECT_FALSE(a.brain->GetGlobalFlag("siren"));
  EXPECT_EQ(ExactLines(Tagged("Global Flags", Missing("siren"))), 1);
  global->SetFlag("Siren", false);
  EXPECT_FALSE(global->flags[0].Active);
  global->SetFlag("Sirens", true);
  EXPECT_EQ(ExactLines(Tagged("Global Flags", Missing("Sirens"))), 1);
}

// A level whose global flags persist, and whose agent reads them.
class PersistTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builder runs at each load and captures this fixture, so it reads persist as it is at
    // that moment and points brain at the newest guard.
    platform::SceneManager::RegisterScene("Level", [this] {
      GlobalFlags* global = platform::GameObject::Create("World")->AddComponent<GlobalFlags>();
      global->persistAcrossScenes = persist;
      // Authored as false, so a true seen after a reload can only come from a set that was kept.
      global->flags = {{"DoorOpen", false}};
      brain = braintest::MakeAgent("Guard").brain;
    });
  }
  void TearDown() override {
    // The registered builder holds a pointer to this fixture and must not outlive it.
    platform::SceneManager::Reset();
    EngineTest::TearDown();
  }
  void Load() {
    platform::SceneManager::LoadScene("Level");
    Frames(2);
  }
  bool persist = true;
  // Replaced at each load of "Level"; read it after loading, since a copy taken earlier would name
  // the previous guard.
  vandrel::Brain* brain = nullptr;
};

TEST_F(PersistTest, KeptFlagsSurviveReloadingTheirOwnSceneWithoutACopy) {
  platform::SceneManager::LoadSceneNow("Level");
  Frames(1);
  GlobalFlags* kept = platform::FindObjectOfType<GlobalFlags>();
  ASSERT_NE(kept, nullptr);
  kept->SetFlag("DoorOpen", true);
  // The reload builds a second persisting set, which has to give way. That leaves one component,
  // and it is the same object as before, not a copy with its values.
  Load();
  std::vector<GlobalFlags*> all = platform::FindObjectsOfType<GlobalFlags>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], kept);
  EXPECT_TRUE(kept->IsPersisting());
  EXPECT_TRUE(brain->GetGlobalFlag("DoorOpen"));
}

TEST_F(PersistTest, ALevelsOwnFlagsStayBesideKeptOnesAndOnlyAPersistingReloadGivesWay) {
  struct Row {
    const char* label;
    const char* next;  // the scene loaded after "Level" kept its flags
    bool nextPersists;
    size_t expectedCount;
  };
  // A new set gives way only if it persists and also comes from the scene that the kept set came
  // from. Each of the first three rows breaks at least one of these conditions and ends with two
  // sets.
  const Row rows[] = {
      {"the level's own flags, not kept", "Town", false, 2},
      {"another level's kept flags", "Town", true, 2},
      {"the same level again, its flags not kept", "Level", false, 2},
      {"the same level again, its flags kept", "Level", true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    SetUp();  // a fresh engine and the level registered again
    // Needed in each round, because the previous row left its own nextPersists value here and the
    // first load must keep its flags.
    persist = true;
    platform::SceneManager::RegisterScene("Town", [&r] {
      GlobalFlags* own = platform::GameObject::Create("Town Flags")->AddComponent<GlobalFlags>();
      own->persistAcrossScenes = r.nextPersists;
      // DoorOpen is false here as well, so reading this set instead of the kept one would show in
      // the last check.
      own->flags = {{"DoorOpen", false}, {"Market", true}};
    });
    platform::SceneManager::LoadSceneNow("Level");
    Frames(1);
    GlobalFlags* kept = platform::FindObjectOfType<GlobalFlags>();
    ASSERT_NE(kept, nullptr);
    kept->SetFlag("DoorOpen", true);
    // Changed after the first load, so it affects only a second load of "Level". The "Town"
    // builder takes its value from the row.
    persist = r.nextPersists;
    platform::SceneManager::LoadScene(r.next);
    Frames(2);
    EXPECT_EQ(platform::FindObjectsOfType<GlobalFlags>().size(), r.expectedCount);
    // Lookups take the first found: the kept set, with its states.
    EXPECT_EQ(platform::FindObjectOfType<GlobalFlags>(), kept);
    EXPECT_TRUE(kept->GetFlag("DoorOpen"));
  }
}

TEST_F(PersistTest, FlagsThatDoNotPersistComeBackAuthored) {
  // Has to be set before the first load, since the builder copies it into the component.
  persist = false;
  platform::SceneManager::LoadSceneNow("Level");
  Frames(1);
  platform::FindObjectOfType<GlobalFlags>()->SetFlag("DoorOpen", true);
  Load();
  EXPECT_EQ(platform::FindObjectsOfType<GlobalFlags>().size(), 1u);
  EXPECT_FALSE(brain->GetGlobalFlag("DoorOpen"));
}

}  // namespace
