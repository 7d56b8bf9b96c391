// One brain run's deciding half: the condition tests of a group, the walk over the groups, the
// chance gate and the clearing of the previous run's decisions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/brain/global_flags.h"
#include "platform/core/random.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using braintest::Agent;
using braintest::MakeAgent;
using platform::GameObject;
using vandrel::AIActions;
using vandrel::CheckNoise;
using vandrel::TargetRangeMode;

// An agent with every sensing module, ready to evaluate (the start-up has run), and one enemy that
// carries an identity and health. Runs are called directly, before the first scheduled one.
class BrainConditionsTest : public testsupport::EngineTest {
 protected:
  // The wait lets the brain finish its start-up, which ConditionsReady confirms. The health
  // numbers are written after it, so start-up cannot overwrite them: the enemy stands at 50 of
  // 100, the agent at 100 of 100.
  void SetUp() override {
    EngineTest::SetUp();
    agent =
        MakeAgent("Scout", {.movement = true, .targeting = true, .awareness = true, .health = true, .signals = true});
    enemy = Make("Enemy", {10, 0, 0});
    enemyId = enemy->AddComponent<vandrel::Identity>();
    enemyId->charClass = "Sniper";
    enemyId->charName = "Vex";
    enemyId->pieceValueWeight = 0.5f;
    enemyId->characterInfo = {{"Rank", "Captain"}};
    enemyHealth = enemy->AddComponent<vandrel::Health>();
    Seconds(1.7f);
    ASSERT_TRUE(agent.brain->ConditionsReady());
    enemyHealth->maxHealth = 100.0f;
    enemyHealth->health = 50.0f;
    agent.health->maxHealth = 100.0f;
    agent.health->health = 100.0f;
  }

  // Writes the targeting results directly. The distance is not worked out from positions, so a
  // test can pick it freely, and it stays at 10 even when `obj` is null. That way a failed
  // distance test without a target is due to the missing target, not to the number.
  void Target(GameObject* obj, float distance = 10.0f) {
    agent.target->currentTarget = obj;
    agent.target->distanceToTarget = distance;
  }

  // Evaluates one fresh group built by `setup` in one run of `brain`; true when it matched.
  static bool Matches(vandrel::Brain& brain, const std::function<void(AIActions&)>& setup) {
    // Dropping earlier groups keeps a previous call's conditions out of this run. `g` refers into
    // the list, so it is read before anything clears the list again.
    brain.aiActions.clear();
    AIActions& g = brain.AddBlankAction();
    setup(g);
    brain.RunBrain();
    return g.active;
  }
  bool Matches(const std::function<void(AIActions&)>& setup) { return Matches(*agent.brain, setup); }

  Agent agent;
  GameObject* enemy = nullptr;
  vandrel::Identity* enemyId = nullptr;
  vandrel::Health* enemyHealth = nullptr;
};

// One row of the targeting table: `set` switches on the condition under test and its parameters in
// a fresh group, and `label` names the row when it fails.
struct TargetCase {
  const char* label;
  bool hasTarget;
  std::function<void(vandrel::TargetingConditions&)> set;
  bool expected;
};

TEST_F(BrainConditionsTest, TargetingConditions) {
  // Each row switches on a single condition, so the result depends on that one alone. The enemy
  // has class Sniper, name Vex, weight 0.5, health 50 and distance 10, and the limits are chosen
  // around these numbers.
  const std::vector<TargetCase> cases = {
      {"no threats, none", false, [](auto& c) { c.IfNoThreatsDetected = true; }, true},
      {"no threats, one", true, [](auto& c) { c.IfNoThreatsDetected = true; }, false},
      {"in sight, target", true, [](auto& c) { c.TargetInSight = true; }, true},
      {"in sight, none", false, [](auto& c) { c.TargetInSight = true; }, false},
      {"not in sight, none", false, [](auto& c) { c.TargetNotInSight = true; }, true},
      {"not in sight, target", true, [](auto& c) { c.TargetNotInSight = true; }, false},
      {"class equal", true,
       [](auto& c) {
         c.MatchTargetClass = true;
         c.TargetClass = "Sniper";
       },
       true},
      {"class other case", true,
       [](auto& c) {
         // Only the first letter's case differs from the enemy's class, so this row pins the
         // comparison as case-sensitive.
         c.MatchTargetClass = true;
         c.TargetClass = "sniper";
       },
       false},
      {"class, no target", false,
       [](auto& c) {
         c.MatchTargetClass = true;
         c.TargetClass = "Sniper";
       },
       false},
      {"name equal", true,
       [](auto& c) {
         c.MatchTargetName = true;
         c.TargetName = "Vex";
       },
       true},
      {"name differs", true,
       [](auto& c) {
         c.MatchTargetName = true;
         c.TargetName = "Rex";
       },
       false},
      {"char info equal", true,
       [](auto& c) {
         // FieldName picks the entry of the target's characterInfo and FieldContent must equal its
         // value; here Rank holds Captain.
         c.MatchTargetCharInfo = true;
         c.FieldName = "Rank";
         c.FieldContent = "Captain";
       },
       true},
      {"char info differs", true,
       [](auto& c) {
         c.MatchTargetCharInfo = true;
         c.FieldName = "Rank";
         c.FieldContent = "Major";
       },
       false},
      {"closer than, at the limit", true,
       [](auto& c) {
         // The limit itself counts: 10 against a maximum of 10 matches, and the next row's 9.99
         // fails.
         c.TargetDistLessThan = true;
         c.MaxEnemyDistance = 10.0f;
       },
       true},
      {"closer than, beyond", true,
       [](auto& c) {
         c.TargetDistLessThan = true;
         c.MaxEnemyDistance = 9.99f;
       },
       false},
      {"closer than, none", false,
       [](auto& c) {
         // The stored distance of 10 would pass a limit of 100, so the failure comes from having
         // no target.
         c.TargetDistLessThan = true;
         c.MaxEnemyDistance = 100.0f;
       },
       false},
      {"farther than, at the limit", true,
       [](auto& c) {
         // Inclusive on this side too: 10 meets a minimum of 10 but not 10.01.
         c.TargetDistGreaterThan = true;
         c.MinEnemyDistance = 10.0f;
       },
       true},
      {"farther than, short", true,
       [](auto& c) {
         c.TargetDistGreaterThan = true;
         c.MinEnemyDistance = 10.01f;
       },
       false},
      {"farther than, none", false, [](auto& c) { c.TargetDistGreaterThan = true; }, false},
      {"health at low end", true,
       [](auto& c) {
         // Both ends of the health range belong to it: 50 matches 50 to 60 here and 40 to 50 in
         // the next row, while 51 to 60 fails.
         c.CheckTargetHealth = true;
         c.MinTargetHealth = 50;
         c.MaxTargetHealth = 60;
       },
       true},
      {"health at high end", true,
       [](auto& c) {
         c.CheckTargetHealth = true;
         c.MinTargetHealth = 40;
         c.MaxTargetHealth = 50;
       },
       true},
      {"health below", true,
       [](auto& c) {
         c.CheckTargetHealth = true;
         c.MinTargetHealth = 51;
         c.MaxTargetHealth = 60;
       },
       false},
      {"health, none", false,
       [](auto& c) {
         c.CheckTargetHealth = true;
         c.MaxTargetHealth = 100;
       },
       false},
      {"weight at ends", true,
       [](auto& c) {
         // With both ends equal to the target's weight, this matches only if both comparisons are
         // inclusive.
         c.CheckTargetWeight = true;
         c.MinTargetWeight = 0.5f;
         c.MaxTargetWeight = 0.5f;
       },
       true},
      {"weight above", true,
       [](auto& c) {
         c.CheckTargetWeight = true;
         c.MinTargetWeight = 0;
         c.MaxTargetWeight = 0.4f;
       },
       false},
  };
  for (const TargetCase& tc : cases) {
    // Set again for each row, so no row inherits the target of the one before it.
    Target(tc.hasTarget ? enemy : nullptr);
    EXPECT_EQ(Matches([&](AIActions& g) { tc.set(g.targetingConditions); }), tc.expected) << tc.label;
  }
}

TEST_F(BrainConditionsTest, TargetWithoutIdentityOrHealthFailsTheirTests) {
  // The crate is a valid target but has neither component. A missing identity or health makes the
  // test fail instead of being skipped; the health limit of 100 is set so that a narrow range is
  // not the cause.
  GameObject* bare = Make("Crate", {3, 0, 0});
  Target(bare);
  EXPECT_FALSE(Matches([](AIActions& g) { g.targetingConditions.MatchTargetClass = true; }));
  EXPECT_FALSE(Matches([](AIActions& g) { g.targetingConditions.MatchTargetName = true; }));
  EXPECT_FALSE(Matches([](AIActions& g) { g.targetingConditions.CheckTargetWeight = true; }));
  EXPECT_FALSE(Matches([](AIActions& g) {
    g.targetingConditions.CheckTargetHealth = true;
    g.targetingConditions.MaxTargetHealth = 100;
  }));
}

TEST_F(BrainConditionsTest, RangeModesReadTheAbilityFlagsWithoutNeedingATarget) {
  // The two ability flags as written to the target controller, and whether a group with that mode
  // should match.
  struct Row {
    TargetRangeMode mode;
    bool melee, ranged, expected;
  };
  // DoNotCheck ignores the flags, Both is satisfied by either one, and None demands that neither
  // is set. None is therefore a real test and not the same as leaving the check out.
  const std::vector<Row> rows = {
      {TargetRangeMode::DoNotCheck, false, false, true}, {TargetRangeMode::MeleeRange, true, false, true},
      {TargetRangeMode::MeleeRange, false, true, false}, {TargetRangeMode::ShootRange, false, true, true},
      {TargetRangeMode::ShootRange, true, false, false}, {TargetRangeMode::Both, true, false, true},
      {TargetRangeMode::Both, false, true, true},        {TargetRangeMode::Both, false, false, false},
      {TargetRangeMode::None, false, false, true},       {TargetRangeMode::None, true, false, false},
      {TargetRangeMode::None, false, true, false},
  };
  // No row has a target, so the matches show that the range test reads the flags alone.
  Target(nullptr);
  for (const Row& r : rows) {
    agent.target->canMeleeAttack = r.melee;
    agent.target->canRangedAttack = r.ranged;
    EXPECT_EQ(Matches([&](AIActions& g) { g.targetingConditions.rangeMode = r.mode; }), r.expected)
        << static_cast<int>(r.mode) << " melee " << r.melee << " ranged " << r.ranged;
  }
}

TEST_F(BrainConditionsTest, NoiseTestsNeedAwarenessThatHeardSomething) {
  // The noise can be asked for in two places of a group, the targeting and the signal conditions;
  // both must follow the same awareness flag.
  const auto targetingNoise = [](AIActions& g) { g.targetingConditions.NoiseDetected = true; };
  const auto heard = [](AIActions& g) { g.signalConditions.checkNoise = CheckNoise::NoiseDetected; };
  const auto silent = [](AIActions& g) { g.signalConditions.checkNoise = CheckNoise::NoiseNotDetected; };
  agent.aware->noiseDetected = true;
  EXPECT_TRUE(Matches(targetingNoise));
  EXPECT_TRUE(Matches(heard));
  EXPECT_FALSE(Matches(silent));
  agent.aware->noiseDetected = false;
  EXPECT_FALSE(Matches(targetingNoise));
  EXPECT_FALSE(Matches(heard));
  EXPECT_TRUE(Matches(silent));

  // This agent fails even the test for silence: when nothing can listen, the brain does not take
  // that as having heard nothing.
  Agent deaf = MakeAgent("Deaf");
  Seconds(1.7f);
  EXPECT_FALSE(Matches(*deaf.brain, targetingNoise));
  EXPECT_FALSE(Matches(*deaf.brain, heard));
  EXPECT_FALSE(Matches(*deaf.brain, silent));
}

TEST_F(BrainConditionsTest, AgentConditions) {
  // Health, alive and hit are separate inputs: the brain's tests read the fields as set here,
  // without any damage being dealt.
  struct Row {
    const char* label;
    float health;
    bool alive, hit;
    std::function<void(vandrel::AgentConditions&)> set;
    bool expected;
  };
  const std::vector<Row> rows = {
      {"health at low end", 40, true, false,
       [](auto& c) {
         c.CheckMyHealth = true;
         c.MinMyHealth = 40;
         c.MaxMyHealth = 60;
       },
       true},
      {"health at high end", 60, true, false,
       [](auto& c) {
         c.CheckMyHealth = true;
         c.MinMyHealth = 40;
         c.MaxMyHealth = 60;
       },
       true},
      {"health below", 39, true, false,
       [](auto& c) {
         c.CheckMyHealth = true;
         c.MinMyHealth = 40;
         c.MaxMyHealth = 60;
       },
       false},
      {"health above", 61, true, false,
       [](auto& c) {
         c.CheckMyHealth = true;
         c.MinMyHealth = 40;
         c.MaxMyHealth = 60;
       },
       false},
      {"dead", 0, false, false, [](auto& c) { c.CheckIAmDead = true; }, true},
      {"alive", 100, true, false, [](auto& c) { c.CheckIAmDead = true; }, false},
      {"under attack", 100, true, true, [](auto& c) { c.CheckImUnderAttack = true; }, true},
      {"not under attack", 100, true, false, [](auto& c) { c.CheckImUnderAttack = true; }, false},
  };
  for (const Row& r : rows) {
    // All three fields are written for each row, so a dead or hit state cannot leak into the next
    // one.
    agent.health->health = r.health;
    agent.health->alive = r.alive;
    agent.health->isTakingDamage = r.hit;
    EXPECT_EQ(Matches([&](AIActions& g) { r.set(g.agentConditions); }), r.expected) << r.label;
  }
}

// Without a health module there is nothing to measure, so the range and under-attack gates let the
// group through, even with a minimum of 200. The death test is the opposite: it needs a health
// module that says so.
TEST_F(BrainConditionsTest, AgentWithoutHealthPassesGatesButCannotBeDead) {
  Agent ghost = MakeAgent("Ghost");
  Seconds(1.7f);
  EXPECT_TRUE(Matches(*ghost.brain, [](AIActions& g) {
    g.agentConditions.CheckMyHealth = true;
    g.agentConditions.MinMyHealth = 200;
  }));
  EXPECT_TRUE(Matches(*ghost.brain, [](AIActions& g) { g.agentConditions.CheckImUnderAttack = true; }));
  EXPECT_FALSE(Matches(*ghost.brain, [](AIActions& g) { g.agentConditions.CheckIAmDead = true; }));
}

TEST_F(BrainConditionsTest, BrainFlagConditionsLookUpEveryName) {
  agent.brain->flags = {{"Alert", true}, {"Hurt", false}};
  // Builds a group setup from a list of names. The inner lambda takes the names by value, because
  // it is used after this call has returned and its parameter is gone.
  const auto active = [](std::vector<std::string> names) {
    return [names](AIActions& g) {
      g.flagConditions.checkFlags = true;
      g.flagConditions.checkTheseFlags = names;
    };
  };
  const auto inactive = [](std::vector<std::string> names) {
    return [names](AIActions& g) {
      g.flagConditions.checkFlagsInactive = true;
      g.flagConditions.checkTheseFlagsInactive = names;
    };
  };
  EXPECT_TRUE(Matches(active({"Alert"})));
  // An empty list has no flag that could fail, so the group matches.
  EXPECT_TRUE(Matches(active({})));
  // One inactive flag is enough to fail the list, although Alert is on.
  EXPECT_FALSE(Matches(active({"Alert", "Hurt"})));
  EXPECT_TRUE(Matches(inactive({"Hurt"})));
  EXPECT_FALSE(Matches(inactive({"Alert"})));
  // Both missing names are reported although the first already failed the test.
  EXPECT_FALSE(Matches(active({"Gone", "alert"})));
  // The differently cased name is reported as missing too, so flag names are matched
  // case-sensitively.
  EXPECT_TRUE(Logged("' Gone '"));
  EXPECT_TRUE(Logged("' alert '"));
  EXPECT_TRUE(Matches(inactive({"Missing"})));  // a missing flag reads as inactive
}

TEST_F(BrainConditionsTest, GlobalFlagConditions) {
  const auto active = [](AIActions& g) {
    g.flagConditions.checkGlobalFlags = true;
    g.flagConditions.checkTheseGlobalFlags = {"Siren"};
  };
  const auto inactive = [](AIActions& g) {
    g.flagConditions.checkGlobalFlagsInactive = true;
    g.flagConditions.checkTheseGlobalFlagsInactive = {"Siren"};
  };
  // No GlobalFlags object exists yet, so the active test fails and the inactive one passes.
  EXPECT_FALSE(Matches(active));
  EXPECT_TRUE(Matches(inactive));  // a scene without global flags reads every flag as inactive
  // Created after the brain's start-up, yet the next run sees it: the lookup does not depend on
  // the object being there when the agent started.
  auto* global = Make("World")->AddComponent<vandrel::GlobalFlags>();
  global->flags = {{"Siren", true}};
  EXPECT_TRUE(Matches(active));
  EXPECT_FALSE(Matches(inactive));
}

TEST_F(BrainConditionsTest, SignalConditionComparesTheLastTextExactly) {
  const auto expect = [](std::string text) {
    return [text](AIActions& g) {
      g.signalConditions.checkSignalReceiver = true;
      g.signalConditions.thisSignal = text;
    };
  };
  // The text compared is empty until something arrives, so an empty expected signal matches a
  // silent receiver and stops matching once Backup has come in.
  EXPECT_TRUE(Matches(expect("")));  // nothing received yet
  agent.signals->Send("Backup");
  EXPECT_TRUE(Matches(expect("Backup")));
  EXPECT_FALSE(Matches(expect("backup")));
  EXPECT_FALSE(Matches(expect("")));
  agent.signals->Clear();
  EXPECT_TRUE(Matches(expect("")));

  Agent deaf = MakeAgent("NoRadio");
  Seconds(1.7f);
  // An agent without a receiver passes the check whatever text is expected, unlike the noise
  // tests, which fail without awareness.
  EXPECT_TRUE(Matches(*deaf.brain, expect("Backup")));
}

// Covers the walk over several groups. What a group did is read from the agent's probe, which
// records the text of the messages it gets, so the order of `said` is the order in which groups
// acted.
class BrainWalkTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    agent = MakeAgent("Grunt");
    Seconds(1.7f);
    ASSERT_TRUE(agent.brain->ConditionsReady());
  }
  // Adds a group that sends `text` to the probe when it matches. With no condition set it matches
  // on any run. Tests keep the returned reference while adding more groups, so they rely on
  // existing groups staying in place as the list grows.
  AIActions& Say(const std::string& name, const std::string& text) {
    AIActions& g = agent.brain->AddBlankAction();
    g.Name = name;
    g.customScriptActions.doSendMessage = true;
    g.customScriptActions.functionName = "Say";
    g.customScriptActions.addStringParameter = true;
    g.customScriptActions.functionParameter = text;
    return g;
  }
  Agent agent;
};

TEST_F(BrainWalkTest, EveryMatchingGroupActsInListOrder) {
  Say("One", "first");
  Say("Off", "skipped").DisableThisGroup = true;
  Say("Miss", "failed").targetingConditions.TargetInSight = true;
  Say("Two", "second");
  agent.brain->RunBrain();
  // Of the four groups, Off is disabled and Miss needs a target that is not there; neither stops
  // the walk from reaching Two.
  EXPECT_EQ(agent.probe->said, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(agent.brain->aiActions[0]->active);
  EXPECT_FALSE(agent.brain->aiActions[2]->active);
  EXPECT_TRUE(agent.brain->aiActions[0]->CheckEachTick);  // switched on by the first evaluation
}

TEST_F(BrainWalkTest, InitialActionMatchesOnceUntested) {
  AIActions& g = Say("Intro", "hello");
  g.InitialAction = true;
  g.targetingConditions.TargetInSight = true;  // would fail
  // The first run matches without looking at the conditions. In runs two and three the sight test
  // applies and fails, so one message remains of three runs.
  for (int i = 0; i < 3; ++i) agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said.size(), 1u);
  EXPECT_TRUE(g.DoneFirstChecked());
  // Resetting the mark gives the group its untested match back, here for a second message.
  g.SetFirstChecked(false);
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said.size(), 2u);
}

TEST_F(BrainWalkTest, CheckOnceDisablesEveryGroupOfItsNameUntilEnabledAgain) {
  AIActions& once = Say("Greet", "hi");
  once.CheckOnce = true;
  // It shares the name and comes later in the list, so it is already disabled when the walk
  // reaches it and does not speak even in the first run.
  AIActions& namesake = Say("Greet", "also");
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said, (std::vector<std::string>{"hi"}));
  EXPECT_TRUE(once.DisableThisGroup);
  EXPECT_TRUE(namesake.DisableThisGroup);
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said.size(), 1u);
  // Enabling works by name and frees both groups. The first then matches and disables the pair
  // again, which is why the second is still not heard.
  agent.brain->EnableConditionGroup("Greet");
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said, (std::vector<std::string>{"hi", "hi"}));
  EXPECT_TRUE(once.DisableThisGroup);
}

TEST_F(BrainWalkTest, UnnamedCheckOnceGroupDisablesOnlyItself) {
  AIActions& once = Say("", "once");
  once.CheckOnce = true;
  // An empty name does not tie groups together; otherwise this one would fall silent with the
  // first. The log check also shows that no lookup by the empty name was reported as failed.
  AIActions& other = Say("", "always");
  agent.brain->RunBrain();
  agent.brain->RunBrain();
  EXPECT_TRUE(once.DisableThisGroup);
  EXPECT_FALSE(other.DisableThisGroup);
  EXPECT_EQ(agent.probe->said, (std::vector<std::string>{"once", "always", "always"}));
  EXPECT_EQ(LogCount("was not found"), 0);
}

TEST_F(BrainWalkTest, CheckOnceWithEachTickStaysEligible) {
  AIActions& g = Say("Loop", "again");
  // CheckEachTick takes precedence over CheckOnce: with both set, the group acts in all three runs
  // and is not disabled.
  g.CheckOnce = true;
  g.CheckEachTick = true;
  for (int i = 0; i < 3; ++i) agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said.size(), 3u);
  EXPECT_FALSE(g.DisableThisGroup);
}

TEST_F(BrainWalkTest, ChanceGateActsWhenTheDrawIsAtMostTheChance) {
  AIActions& g = Say("Maybe", "x");
  g.chanceOfAction.enableChance = true;
  const int runs = 400;
  for (int chance : {0, 50, 99}) {
    g.chanceOfAction.chance = chance;
    // The same seed is set twice. The first sequence predicts how many draws pass, the second is
    // used up by the brain. The counts agree only if a run takes exactly one draw from 0 to 100
    // here, so any further random call inside a run would break this test.
    platform::Random::InitState(99);
    int expected = 0;
    for (int i = 0; i < runs; ++i) expected += platform::Random::Range(0, 100) <= chance ? 1 : 0;
    platform::Random::InitState(99);
    agent.probe->said.clear();
    for (int i = 0; i < runs; ++i) agent.brain->RunBrain();
    EXPECT_EQ(static_cast<int>(agent.probe->said.size()), expected) << "chance " << chance;
    // Holds for chance 0 as well: a draw of 0 is at most 0, so the group still acts now and then,
    // about once in a hundred runs.
    EXPECT_GT(expected, 0);
  }
  // The ends that need no prediction: 100 is not below any draw, so all 400 runs act, and -1 is
  // below each of them, so none does.
  for (auto [chance, acts] : {std::pair{100, runs}, std::pair{-1, 0}}) {
    g.chanceOfAction.chance = chance;
    agent.probe->said.clear();
    for (int i = 0; i < runs; ++i) agent.brain->RunBrain();
    EXPECT_EQ(static_cast<int>(agent.probe->said.size()), acts) << "chance " << chance;
  }
}

TEST_F(BrainWalkTest, CheckOnceGroupDisablesItselfEvenWhenTheChanceSkipsItsActions) {
  AIActions& g = Say("Never", "x");
  g.CheckOnce = true;
  g.chanceOfAction.enableChance = true;
  // No draw can pass at -1, so the group matches but its actions are skipped. Matching alone sets
  // `active`, uses up CheckOnce and lists the label.
  g.chanceOfAction.chance = -1;
  agent.brain->showActiveLabels = true;
  agent.brain->RunBrain();
  EXPECT_TRUE(g.active);
  EXPECT_TRUE(g.DisableThisGroup);
  EXPECT_TRUE(agent.probe->said.empty());
  EXPECT_EQ(agent.brain->LabelLines(), (std::vector<std::string>{"Never"}));
}

TEST_F(BrainWalkTest, ClearTickDecisionsKeepsOnlyTheLongLivedSwitches) {
  // The list needs at least one group, since a run over an empty list leaves the decisions alone.
  // This group fails, so it cannot set any of the decisions again after they were cleared.
  agent.brain->AddBlankAction().targetingConditions.TargetInSight = true;  // never matches here
  vandrel::Brain& b = *agent.brain;
  // Pointers to the decisions that last for one run. A new decision that should be cleared at the
  // start of a run belongs in this list; the switches tested at the end must survive it.
  bool* cleared[] = {&b.doHoldPosition,
                     &b.doTakeCover,
                     &b.doMoveToSpecificPosition,
                     &b.doWander,
                     &b.doPatrol,
                     &b.doFlee,
                     &b.doChaseTarget,
                     &b.doMoveToObject,
                     &b.doTurnTowardsEnemy,
                     &b.doMoveAroundInCombat,
                     &b.takeNoAction,
                     &b.doDropAttachedObjects,
                     &b.doMoveToLastNoiseLocation,
                     &b.doPrintToConsole};
  for (bool* f : cleared) *f = true;
  // The position and object that go with the decisions are cleared as well, so a later move cannot
  // use an old destination.
  b.specificPosition = {1, 2, 3};
  b.moveToThisObject = Make("Post");
  b.doMoveToSignal = true;
  b.doActivateThrow = true;
  b.canThrow = true;
  b.autoAddRigidbody = true;
  b.activateMovementStyle = true;
  agent.move->hasArrived = false;  // no arrival step in this run to end the circling style
  b.RunBrain();
  for (bool* f : cleared) EXPECT_FALSE(*f);
  EXPECT_EQ(b.specificPosition, platform::Vec3::zero);
  EXPECT_FALSE(b.moveToThisObject);
  EXPECT_TRUE(b.doMoveToSignal);
  EXPECT_TRUE(b.doActivateThrow);
  EXPECT_TRUE(b.canThrow);
  EXPECT_TRUE(b.autoAddRigidbody);
  EXPECT_TRUE(b.activateMovementStyle);
}

TEST_F(BrainWalkTest, EmptyListLeavesDecisionsAndNotReadyBrainOnlyClears) {
  agent.brain->doChaseTarget = true;
  // With no groups the run ends before the clearing step, so a decision set from outside stays.
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.brain->doChaseTarget);

  Agent fresh = MakeAgent("Fresh");
  // This goes into the first agent's list and is copied from there. That brain does not run again,
  // so CheckEachTick is still off in the copy and would turn on only if the fresh brain evaluated
  // the group.
  Say("Ignored", "x");
  fresh.brain->aiActions = agent.brain->aiActions;
  fresh.brain->doChaseTarget = true;
  // A brain that is not ready clears the old decisions but tests no group and sends nothing.
  fresh.brain->RunBrain();  // before InitCheckConditions
  EXPECT_FALSE(fresh.brain->doChaseTarget);
  EXPECT_TRUE(fresh.probe->said.empty());
  EXPECT_FALSE(fresh.brain->aiActions[0]->CheckEachTick);
}

TEST_F(BrainWalkTest, ScriptChangingTheListEndsTheWalkButTheDispatchStillRuns) {
  AIActions& first = agent.brain->AddBlankAction();
  first.customScriptActions.doSendMessage = true;
  first.customScriptActions.functionName = "Ping";
  // This decision is made in the same group as the message. It must still reach the movement
  // controller, although the walk stops there.
  first.moveToActions.doMoveToSpecificPosition = true;
  first.moveToActions.specificPosition = {5, 0, 5};
  Say("After", "late");
  for (int i = 0; i < 40; ++i) agent.brain->AddBlankAction();  // later groups a reallocation would move
  // The message changes the list while the walk is going through it. The walk then ends, so After
  // stays silent, but the decisions taken so far are carried out and the destination becomes (5,
  // 0, 5).
  agent.probe->onPing = [&] { agent.brain->AddBlankAction(); };
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.probe->said.empty());
  EXPECT_EQ(agent.move->finalNavDest, platform::Vector3(5, 0, 5));

  // The harder case: the script removes the very group whose message is being sent, so the run
  // must not depend on that group staying in the list.
  agent.probe->onPing = [&] { agent.brain->aiActions.clear(); };
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.brain->aiActions.empty());
}

TEST_F(BrainWalkTest, ScriptAskingForARunFromInsideOneIsNotRunAgain) {
  AIActions& g = agent.brain->AddBlankAction();
  g.customScriptActions.doSendMessage = true;
  g.customScriptActions.functionName = "Ping";
  // The inner call has to return without walking the groups. Otherwise each run would send Ping,
  // which starts another run, and the recursion would have no end.
  agent.probe->onPing = [&] { agent.brain->RunBrain(); };
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->pings.size(), 1u);
  agent.brain->RunBrain();  // the next run outside works as before
  EXPECT_EQ(agent.probe->pings.size(), 2u);
}

TEST_F(BrainWalkTest, AgentCopiedDuringARunRunsOnItsOwn) {
  AIActions& g = agent.brain->AddBlankAction();
  g.customScriptActions.doSendMessage = true;
  g.customScriptActions.functionName = "Ping";
  platform::GameObject* copy = nullptr;
  agent.probe->onPing = [&] {
    // The copy is made while the original is in the middle of a run. If the mark for a run in
    // progress were copied along, the new brain would take itself for busy and ignore its own
    // runs.
    if (!copy) copy = platform::GameObject::Instantiate(*agent.go);
  };
  agent.brain->RunBrain();
  ASSERT_NE(copy, nullptr);
  auto* copyProbe = copy->GetComponent<braintest::MessageProbe>();
  // The handler and the recorded pings may have come along in the copy; both are reset so that the
  // count below belongs to the copy's own run.
  copyProbe->onPing = nullptr;
  copyProbe->pings.clear();
  Seconds(1.7f);
  copy->GetComponent<vandrel::Brain>()->RunBrain();
  EXPECT_EQ(copyProbe->pings.size(), 1u);
}

// Destroys its own agent at once when it is sent "Vanish".
class Vanisher : public platform::Behaviour {
 public:
  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Vanish", &Vanisher::Vanish);
  }
  // The destruction is immediate, so the brain that sent the message is gone when control returns
  // to its run.
  void Vanish() { platform::DestroyImmediate(&gameObject()); }
};

TEST_F(BrainWalkTest, AGroupMessageThatDestroysItsOwnAgentAtOnceEndsTheRunSafely) {
  for (bool scheduled : {false, true}) {
    SCOPED_TRACE(scheduled ? "the brain's own scheduled run" : "a run called directly");
    // Gives each pass a new agent, because the one before was destroyed by its own message.
    SetUp();
    agent.go->AddComponent<Vanisher>();
    AIActions& g = Say("Vanish", "bye");
    // Replaces the function name that Say filled in, so the message goes to the Vanisher and not
    // to the probe.
    g.customScriptActions.functionName = "Vanish";
    g.customScriptActions.doSendBroadcast = true;  // a second message the run must not send
    g.customScriptActions.functionToBroadcast = "Ping";
    // A pending move for the step after the walk: with the agent gone, the run must not carry it
    // out.
    g.moveToActions.doMoveToSpecificPosition = true;
    g.moveToActions.specificPosition = {5, 0, 5};
    Say("After", "late");
    // A weak handle, since the raw pointer in `agent.go` cannot tell whether the object still
    // exists.
    const platform::Ref<platform::GameObject> gone(agent.go);
    // The wait is slightly longer than one interval, so the brain's own timer makes the run; the
    // other pass calls it from the test. In both, control must come back through a brain that no
    // longer exists.
    if (scheduled) Seconds(agent.brain->updateInterval + 0.1f);
    else agent.brain->RunBrain();
    EXPECT_FALSE(gone);
    Seconds(1.0f);  // the frames after it go on
  }
}

TEST_F(BrainWalkTest, LabelsListTheMatchedGroupsUntilTheAgentDies) {
  // Health is asked for here because the death condition cannot match without it.
  Agent mortal = MakeAgent("Mortal", {.movement = true, .targeting = true, .awareness = false, .health = true});
  Seconds(1.7f);
  mortal.brain->showActiveLabels = true;
  mortal.brain->AddBlankAction().Name = "A";
  mortal.brain->AddBlankAction().Name = "B";
  vandrel::AIActions& dead = mortal.brain->AddBlankAction();
  dead.Name = "OnDeath";
  dead.agentConditions.CheckIAmDead = true;
  mortal.brain->RunBrain();
  // OnDeath fails while the agent lives, so only the two groups without conditions are listed, and
  // two lines are enough for the multi-label mode.
  EXPECT_EQ(mortal.brain->LabelLines(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(mortal.brain->MultiLabelMode());
  mortal.health->alive = false;
  mortal.brain->RunBrain();
  // The run that finds the agent dead turns the label switch off and empties the lines, even
  // though OnDeath matched in that same run.
  EXPECT_FALSE(mortal.brain->showActiveLabels);
  EXPECT_TRUE(mortal.brain->LabelLines().empty());
  EXPECT_TRUE(dead.active);  // a dead agent still evaluates, so groups can react to its death
}

}  // namespace
