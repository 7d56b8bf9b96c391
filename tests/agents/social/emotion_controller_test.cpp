/*
 * Checks how an agent's emotion controller grows its needs, switches brain flags from them,
 * remembers feelings toward actors, and derives a mood from what it sees. Needs and live sight run
 * on timers, so some tests let simulated seconds pass while others call ProcessAllNeeds or
 * GatherLiveSightScores directly to count exact steps. Needs and memories share the bounds -100 to
 * 100, and amounts that are not finite are ignored. Live sight reads the arrays filled by the
 * awareness component, so that component must scan first.
 */
#include "agents/social/emotion_controller.h"

#include <limits>
#include <string>
#include <vector>

#include "tests/agents/social/mind_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vector3;
using vandrel::ActorType;
using vandrel::EmotionController;
using vandrel::Need;
using vandrel::NeedCondition;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class EmotionTest : public testsupport::EngineTest {
 protected:
  // Forces the emotion part on whatever the caller passes, so a.emotion can be used without a
  // check.
  mindtest::Agent MakeFeelingAgent(mindtest::Parts parts = {}) {
    parts.emotion = true;
    return mindtest::MakeAgent("Feeler", parts);
  }
  bool Flag(const mindtest::Agent& a, const std::string& name) { return a.brain->GetFlag(name); }
  void SetFlag(const mindtest::Agent& a, const std::string& name, bool on) { a.brain->SetFlag(name, on); }
};

// With both rates at 1 the value counts the ticks. The first comes at 3 s, so 2.9 s shows 0 and
// 3.1 s shows 1; at 5.1 s the ticks at 3, 4 and 5 have run and the value is 3.
TEST_F(EmotionTest, NeedsTickEverySecondFromThreeSecondsAfterTheFirstRun) {
  mindtest::Agent a = MakeFeelingAgent();
  a.emotion->needs.push_back(Need{"Hunger", 0.0f, 1.0f, 1.0f, {}});
  Seconds(2.9f);
  EXPECT_EQ(a.emotion->needs[0].value, 0.0f);
  Seconds(0.2f);
  EXPECT_EQ(a.emotion->needs[0].value, 1.0f);
  Seconds(2.0f);
  EXPECT_EQ(a.emotion->needs[0].value, 3.0f);
  // Without needs and without live sight nothing is scheduled at all.
  mindtest::Agent idle = MakeFeelingAgent();
  Seconds(3.0f);
  EXPECT_FALSE(idle.emotion->IsInvoking("ProcessAllNeeds"));
  EXPECT_FALSE(idle.emotion->IsInvoking("GatherLiveSightScores"));
}

// No frame passes in this test, so the timer adds no ticks of its own and the loop count is exact.
// The counts are large enough to hit the bounds: even at the lowest rate, 400 x 0.3 is 120, and 60
// x -2 is -120, cut to -100.
TEST_F(EmotionTest, NeedsGrowByTheirRatesWithinTheBounds) {
  struct Case {
    const char* label;
    float minRate, maxRate;
    bool autoIncrease;
    int ticks;
    float lowestStep, highestStep;  // allowed growth of one tick while within the bounds
    float final;
  };
  const Case cases[] = {
      {"constructor rates reach the top", 0.3f, 5.0f, true, 400, 0.3f, 5.0f, 100.0f},
      {"negative rates fall to the bottom", -2.0f, -2.0f, true, 60, -2.0f, -2.0f, -100.0f},
      {"equal rates grow by exactly that", 3.0f, 3.0f, true, 2, 3.0f, 3.0f, 6.0f},
      {"switched off stays", 1.0f, 2.0f, false, 5, 0.0f, 0.0f, 0.0f},
      {"rates that are not numbers change nothing", kNaN, kNaN, true, 3, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mindtest::Agent a = MakeFeelingAgent();
    a.emotion->autoNeedIncrease = c.autoIncrease;
    a.emotion->needs.push_back(Need{"Hunger", 0.0f, c.minRate, c.maxRate, {}});
    for (int i = 0; i < c.ticks; ++i) {
      const float before = a.emotion->needs[0].value;
      a.emotion->ProcessAllNeeds();
      const float step = a.emotion->needs[0].value - before;
      const float value = a.emotion->needs[0].value;
      // The tick that reaches a bound is cut short and later ones add nothing, so the step is
      // checked only while the value lies strictly inside.
      if (value > -100.0f && value < 100.0f) {
        EXPECT_GE(step, c.lowestStep - 1e-5f);
        EXPECT_LE(step, c.highestStep + 1e-5f);
      }
    }
    EXPECT_FLOAT_EQ(a.emotion->needs[0].value, c.final);
  }
}

// Inside the range, both ends included, the enable flag goes on and the disable flag goes off.
// Outside it, the enable flag goes off and the disable flag keeps its state. Conditions run in
// list order: at 50 the range 0 to 100 turns "Hungry" on, then 60 to 100 turns it off again, so it
// ends off.
TEST_F(EmotionTest, NeedConditionsSwitchFlagsByTheirRanges) {
  struct Case {
    const char* label;
    float value;
    std::vector<NeedCondition> conditions;
    bool hungryBefore, fullBefore;
    bool hungryAfter, fullAfter;
  };
  const Case cases[] = {
      {"the low end of the range counts", 50.0f, {{50.0f, 100.0f, "Hungry", "Full"}}, false, true, true, false},
      {"the high end of the range counts", 100.0f, {{50.0f, 100.0f, "Hungry", "Full"}}, false, true, true, false},
      {"below the range only the enable flag goes off",
       49.9f,
       {{50.0f, 100.0f, "Hungry", "Full"}},
       true,
       true,
       false,
       true},
      {"the later condition on the same flag stands",
       50.0f,
       {{0.0f, 100.0f, "Hungry", ""}, {60.0f, 100.0f, "Hungry", ""}},
       false,
       false,
       false,
       false},
      {"an empty enable name leaves flags alone outside", 10.0f, {{50.0f, 100.0f, "", "Full"}}, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mindtest::Agent a = MakeFeelingAgent({.flags = {"Hungry", "Full"}});
    // Growth would move the value before its conditions are checked: 49.9 plus the smallest rate
    // of 0.3 is 50.2, already inside the range that the case must miss.
    a.emotion->autoNeedIncrease = false;
    a.emotion->needs.push_back(Need{"Hunger", c.value, 0.3f, 5.0f, c.conditions});
    SetFlag(a, "Hungry", c.hungryBefore);
    SetFlag(a, "Full", c.fullBefore);
    Frames(1);  // the module cache fills its handles at its first run
    a.emotion->ProcessAllNeeds();
    EXPECT_EQ(Flag(a, "Hungry"), c.hungryAfter);
    EXPECT_EQ(Flag(a, "Full"), c.fullAfter);
  }
}

TEST_F(EmotionTest, WithoutABrainNeedsGrowAndTheMissingBrainIsReportedOnce) {
  for (bool withCache : {true, false}) {
    SCOPED_TRACE(withCache ? "cache without brain" : "no cache at all");
    // Clears the first round's report so that the second is counted alone. The first agent is not
    // destroyed and goes on ticking, so a repeated report from it would also break the count of 1.
    platform::Debug::ClearLines();
    mindtest::Agent a = MakeFeelingAgent({.cache = withCache, .brain = false});
    a.emotion->needs.push_back(Need{"Hunger", 0.0f, 1.0f, 1.0f, {{0.0f, 100.0f, "Hungry", ""}}});
    Seconds(6.1f);
    // Ticks at 3, 4, 5 and 6 s. The condition's range holds at each of them, so the missing brain
    // is met four times but logged once.
    EXPECT_EQ(a.emotion->needs[0].value, 4.0f);
    EXPECT_EQ(LogCount("does not have a BRAIN"), 1) << AllLogs();
  }
}

// An infinite amount is dropped rather than clamped: the need stays at 10 and does not jump to
// 100. A large finite amount is clamped, so 10 - 500 ends at -100.
TEST_F(EmotionTest, IncreaseNeedRaisesEveryNeedOfThatNameWithinTheBounds) {
  struct Case {
    const char* label;
    const char* name;
    float amount;
    float hunger, secondHunger, thirst;
  };
  const Case cases[] = {
      {"clamped at the top", "Hunger", 150.0f, 100.0f, 100.0f, 10.0f},
      {"clamped at the bottom", "Hunger", -500.0f, -100.0f, -100.0f, 10.0f},
      {"both needs of the name", "Hunger", 5.0f, 15.0f, 25.0f, 10.0f},
      {"names are case-sensitive", "hunger", 5.0f, 10.0f, 20.0f, 10.0f},
      {"an unknown name changes nothing", "Sleep", 5.0f, 10.0f, 20.0f, 10.0f},
      {"not a number changes nothing", "Hunger", kNaN, 10.0f, 20.0f, 10.0f},
      {"an infinite amount changes nothing", "Hunger", kInf, 10.0f, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mindtest::Agent a = MakeFeelingAgent();
    // The two needs of the same name are kept apart by another one, so stopping at the first
    // match, or at the first mismatch after it, would show.
    a.emotion->needs = {Need{"Hunger", 10.0f}, Need{"Thirst", 10.0f}, Need{"Hunger", 20.0f}};
    a.emotion->IncreaseNeed(c.name, c.amount);
    EXPECT_EQ(a.emotion->needs[0].value, c.hunger);
    EXPECT_EQ(a.emotion->needs[2].value, c.secondHunger);
    EXPECT_EQ(a.emotion->needs[1].value, c.thirst);
  }
}

// A memory is identified by name and kind together, so "Wolves" as a character, a faction and a
// tag are three separate entries. Raising a feeling creates the entry if there is none, and
// reading an unknown one gives 0.
TEST_F(EmotionTest, MemoriesAreKeptPerActorAndKindOfName) {
  mindtest::Agent a = MakeFeelingAgent();
  EmotionController& e = *a.emotion;
  for (int i = 0; i < 19; ++i) e.IncreaseHappy("Player", 5.0f, "charname");
  // 19 x 5 is 95, still under the cap. The next raise reaches 100 and the one after it is cut
  // there.
  EXPECT_EQ(e.GetHappiness("Player", ActorType::CharName), 95.0f);
  e.IncreaseHappy("Player", 5.0f, "charname");
  e.IncreaseHappy("Player", 5.0f, "charname");
  EXPECT_EQ(e.GetHappiness("Player", ActorType::CharName), 100.0f);
  EXPECT_EQ(e.GetFriendliness("Player", ActorType::CharName), 0.0f);

  // The type text is exact: "Faction" is not "faction", so it names a character.
  e.IncreaseFear("Wolves", 10.0f, "Faction");
  e.IncreaseFear("Wolves", 30.0f, "faction");
  e.IncreaseFriend("Wolves", -20.0f, "tag");
  EXPECT_EQ(e.GetFear("Wolves", ActorType::CharName), 10.0f);
  EXPECT_EQ(e.GetFear("Wolves", ActorType::Faction), 30.0f);
  EXPECT_EQ(e.GetFriendliness("Wolves", ActorType::Tag), -20.0f);
  // A kind outside the enum must match nothing, neither falling back to the character entry nor
  // creating one.
  EXPECT_EQ(e.GetFear("Wolves", static_cast<ActorType>(7)), 0.0f);
  EXPECT_FALSE(e.DoesMemoryExist("Wolves", static_cast<ActorType>(7)));
  // One entry for "Player" and three for "Wolves"; the reads in between have added none.
  EXPECT_EQ(e.emotionToActors.memory.size(), 4u);

  // Amounts that are not numbers neither change a memory nor create one.
  e.IncreaseFear("Wolves", kNaN, "faction");
  e.IncreaseHappy("Ghost", kInf, "charname");
  EXPECT_EQ(e.GetFear("Wolves", ActorType::Faction), 30.0f);
  EXPECT_FALSE(e.DoesMemoryExist("Ghost", ActorType::CharName));

  // New entries start at zero whatever the base feelings say; the type number maps 1, 2, else name.
  e.emotionToActors.settings.push_back({"Bears", ActorType::Faction, 40.0f, 40.0f, 40.0f});
  e.CreateNewMemoryEntry("Bears", 1);
  e.CreateNewMemoryEntry("Crows", 2);
  e.CreateNewMemoryEntry("Owl", 9);
  EXPECT_TRUE(e.DoesMemoryExist("Bears", ActorType::Faction));
  // The base feeling of 40 lives in the settings and is read through GetBaseFear; it is not copied
  // into the new memory.
  EXPECT_EQ(e.GetFear("Bears", ActorType::Faction), 0.0f);
  EXPECT_EQ(e.GetBaseFear("Bears", ActorType::Faction), 40.0f);
  EXPECT_TRUE(e.DoesMemoryExist("Crows", ActorType::Tag));
  EXPECT_TRUE(e.DoesMemoryExist("Owl", ActorType::CharName));
}

// Entries filled in by hand may repeat. A raise reaches both, 10 + 20 giving 30 and 90 + 20 cut to
// 100, but a read returns the first, so the order of the list decides what the agent feels.
TEST_F(EmotionTest, DuplicateMemoriesAllGrowAndTheFirstIsRead) {
  mindtest::Agent a = MakeFeelingAgent();
  EmotionController& e = *a.emotion;
  e.emotionToActors.memory = {{"Player", ActorType::CharName, 0.0f, 10.0f, 0.0f},
                              {"Player", ActorType::CharName, 0.0f, 90.0f, 0.0f}};
  e.IncreaseHappy("Player", 20.0f, "charname");
  EXPECT_EQ(e.emotionToActors.memory[0].happiness, 30.0f);
  EXPECT_EQ(e.emotionToActors.memory[1].happiness, 100.0f);
  EXPECT_EQ(e.GetHappiness("Player", ActorType::CharName), 30.0f);
  EXPECT_EQ(e.emotionToActors.memory.size(), 2u);
}

// A watcher of faction Blue with live sight, among a Bandit tagged Enemy and a crate.
class LiveSightTest : public EmotionTest {
 protected:
  void SetUp() override {
    EmotionTest::SetUp();
    watcher = mindtest::MakeAgent("Watcher", {.brain = false, .awareness = true, .emotion = true, .faction = "Blue"});
    watcher.aware->sightRange = 20.0f;
    // The scans below come before the eye point is defaulted, and without one nothing is scanned.
    watcher.aware->scannerPosition = &watcher.go->transform();
    EmotionController& e = *watcher.emotion;
    // Switched on before the first frame runs, because the schedule is decided at the first run.
    e.liveSight.enable = true;
    // Scales fear alone, so a test can tell a scaled feeling from a plain sum.
    e.personality.baseFearChangeFactor = 2.0f;
    // Base feelings toward its own side would show if the watcher counted its own collider.
    e.emotionToActors.settings = {
        {"Blue", ActorType::Faction, 50.0f, 50.0f, 50.0f},
        {"Bandits", ActorType::Faction, -10.0f, 30.0f, -5.0f},
        {"Enemy", ActorType::Tag, -1.0f, 20.0f, -2.0f},
        {"Bandits", ActorType::Tag, 1000.0f, 1000.0f, 1000.0f},  // a tag, not the faction
    };
    bandit = mindtest::MakeActor("Bandit", "Bandits", {5, 0, 0});
    bandit->tag = "Enemy";
    testsupport::MakeBox({0, 0.5f, 5}, {1, 1, 1}, "Crate");
    Frames(2);
  }
  // Runs both halves at once, without waiting for the timers. The order matters: the scores are
  // taken from the arrays of the last sight scan, so gathering first would use old ones.
  void Scan() {
    watcher.aware->UpdatePlayerArrays();
    watcher.emotion->GatherLiveSightScores();
  }
  const vandrel::Personality& Mood() const { return watcher.emotion->personality; }

  mindtest::Agent watcher;
  platform::GameObject* bandit = nullptr;
};

TEST_F(LiveSightTest, TheMoodIsTheSumOfTheBaseFeelingsTowardOthersInSight) {
  Scan();
  // Faction and tag both count for the same actor: -10 and -1 give -11. The entry of 1000 for a
  // tag named "Bandits" must stay out, since the bandit's tag is "Enemy".
  EXPECT_FLOAT_EQ(Mood().friendliness, -11.0f);
  EXPECT_FLOAT_EQ(Mood().fear, 100.0f);  // (30 + 20) x 2
  EXPECT_FLOAT_EQ(Mood().happiness, -7.0f);
  // Scans overwrite, they do not add up.
  Scan();
  EXPECT_FLOAT_EQ(Mood().fear, 100.0f);
}

// The crate and the watcher itself remain near, but neither may add anything; counting its own
// faction would give 50 instead of 0.
TEST_F(LiveSightTest, NothingElseInSightIsAMoodOfZero) {
  platform::Object::DestroyImmediate(bandit);
  Scan();
  EXPECT_EQ(Mood().friendliness, 0.0f);
  EXPECT_EQ(Mood().fear, 0.0f);
  EXPECT_EQ(Mood().happiness, 0.0f);
}

// Covers both stages of a delayed destruction. In the first gather the bandit is marked but its
// object still exists; in the second, a frame later, it is gone. Neither may add its fear of 100.
TEST_F(LiveSightTest, AnActorDestroyedSinceTheSightScanIsNotCounted) {
  watcher.aware->UpdatePlayerArrays();
  platform::Object::Destroy(bandit);  // takes effect at the end of the frame
  watcher.emotion->GatherLiveSightScores();
  EXPECT_EQ(Mood().fear, 0.0f);
  Frames(1);
  watcher.emotion->GatherLiveSightScores();
  EXPECT_EQ(Mood().fear, 0.0f);
}

TEST_F(LiveSightTest, ScansRunOnTheirIntervalPauseWhileAwarenessIsOffAndEndWithoutIt) {
  Seconds(3.6f);  // start at 2 s, first scan at 3.5 s
  EXPECT_FLOAT_EQ(Mood().fear, 100.0f);

  watcher.aware->SetEnabled(false);
  // 7 is a value that no scan here would produce, so finding it unchanged shows that no scan has
  // written the mood.
  watcher.emotion->personality.fear = 7.0f;
  Seconds(3.0f);
  EXPECT_EQ(Mood().fear, 7.0f);
  // Switching awareness off skips the work but keeps the schedule, which is why scans resume below
  // without a restart.
  EXPECT_TRUE(watcher.emotion->IsInvoking("GatherLiveSightScores"));

  watcher.aware->SetEnabled(true);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Mood().fear, 100.0f);

  platform::Object::DestroyImmediate(watcher.aware);
  watcher.emotion->personality.fear = 7.0f;
  Seconds(2.0f);
  EXPECT_EQ(Mood().fear, 7.0f);
  // Destroying the component cancels the schedule for good, unlike switching it off, and the last
  // mood stays as it was.
  EXPECT_FALSE(watcher.emotion->IsInvoking("GatherLiveSightScores"));
}

}  // namespace
