#include "agents/social/goal_controller.h"

#include <string>
#include <vector>

#include "agents/brain/global_flags.h"
#include "agents/effects/effects_builder.h"
#include "platform/core/debug.h"
#include "platform/math/vector.h"
#include "tests/agents/social/mind_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::Goal;
using vandrel::GoalController;
using vandrel::GoalType;
using vandrel::TargetStrategy;

int ExactLines(const std::string& line) {
  int n = 0;
  for (const platform::LogLine& l : platform::Debug::Lines()) n += l.text == line;
  return n;
}

Goal AutoGoal(std::string name, GoalType type, float priority) {
  Goal g;
  g.name = std::move(name);
  g.goalType = type;
  g.priority = priority;
  g.goalTriggers.autoTrigger = true;
  return g;
}

class GoalTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    seeker = MakeSeeker("Seeker", {});
  }

  mindtest::Agent MakeSeeker(const std::string& name, mindtest::Parts parts, Vector3 feet = {0, 0, 0}) {
    parts.movement = parts.targeting = parts.health = parts.emotion = parts.goals = true;
    if (parts.flags.empty()) parts.flags = {"A", "B"};
    mindtest::Agent a = mindtest::MakeAgent(name, parts, feet);
    if (a.move) a.move->acceleration = 1.0f;
    a.emotion->autoNeedIncrease = false;
    a.emotion->needs = {vandrel::Need{"Hunger", 0.0f}};
    return a;
  }
  // A static object far enough away that no goal arrives at it.
  GameObject* FarMarker(const std::string& name, Vector3 at = {50, 0, 0}) {
    GameObject* go = Make(name, at);
    go->AddComponent<mindtest::MessageProbe>();
    return go;
  }
  GoalController& Goals() { return *seeker.goals; }
  float Hunger() const { return seeker.emotion->needs[0].value; }

  mindtest::Agent seeker;
};

TEST_F(GoalTest, TheActiveGoalOfHighestPriorityBecomesCurrent) {
  struct Case {
    const char* label;
    std::vector<float> priorities;
    std::vector<bool> active;
    int current;
  };
  const Case cases[] = {
      {"the first active goal, even of negative priority", {-3.0f}, {true}, 0},
      {"equal priorities keep the earlier goal", {1.0f, 1.0f, 1.0f}, {true, true, true}, 0},
      {"a strictly higher priority takes over", {1.0f, 1.0f, 1.0f, 2.0f}, {true, true, true, true}, 3},
      {"inactive goals are passed over", {5.0f, 1.0f, 2.0f}, {false, true, true}, 2},
      {"a lower priority never displaces", {2.0f, 1.0f}, {true, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mindtest::Agent a = MakeSeeker("Picker", {});
    GameObject* far = FarMarker("Far");
    for (size_t i = 0; i < c.priorities.size(); ++i) {
      Goal g = AutoGoal("G" + std::to_string(i), GoalType::MoveTo, c.priorities[i]);
      g.goalTarget.target = far;
      g.goalTriggers.autoTrigger = c.active[i];
      a.goals->goals.push_back(g);
    }
    Frames(1);
    for (int tick = 0; tick < 2; ++tick) a.goals->OneTick();
    EXPECT_EQ(a.goals->currentGoalIndex, c.current);
    EXPECT_EQ(a.goals->currentGoalPriority, c.priorities[static_cast<size_t>(c.current)]);
    EXPECT_EQ(a.goals->currentGoalName, "G" + std::to_string(c.current));
    for (size_t i = 0; i < c.active.size(); ++i) EXPECT_EQ(a.goals->goals[i].isActive, c.active[i]);
    platform::Object::DestroyImmediate(a.go);
    platform::Object::DestroyImmediate(far);
  }
}

TEST_F(GoalTest, TheCurrentGoalRunsOncePerTickHoweverManyGoalsAreActive) {
  GameObject* food = Make("Apple", {1, 0, 0});
  food->tag = "Food";
  Goal eat = AutoGoal("Eat", GoalType::Find, 1.0f);
  eat.repeatingGoal = true;
  eat.goalTarget.tag = "Food";
  eat.onTargetReached.addToNeeds = {{"Hunger", -1.0f}, {"", 50.0f}};
  Goals().goals = {eat};
  GameObject* far = FarMarker("Far");
  for (const char* name : {"Walk", "Stroll"}) {
    Goal g = AutoGoal(name, GoalType::MoveTo, 1.0f);
    g.goalTarget.target = far;
    Goals().goals.push_back(g);
  }
  Seconds(3.05f);  // three ticks
  EXPECT_EQ(Goals().currentGoalIndex, 0);
  EXPECT_EQ(Hunger(), -3.0f);
  EXPECT_FALSE(Goals().goals[0].goalComplete);
}

TEST_F(GoalTest, AMoveToGoalWalksToItsTargetAndRewardsOnceOnArrival) {
  GameObject* well = FarMarker("Well", {8, 0, 0});
  Goal drink = AutoGoal("Drink", GoalType::MoveTo, 1.0f);
  drink.goalTarget.objectName = "Well";
  drink.onTargetReached.triggerCustomFunctionSelf = true;
  drink.onTargetReached.customFunctionOnSelf = "Hello";
  drink.onTargetReached.addToNeeds = {{"Hunger", 30.0f}};
  drink.onTargetReached.destroyTargetObject = true;
  Goals().goals = {drink};

  Seconds(1.05f);
  EXPECT_EQ(Goals().currentGoalName, "Drink");
  EXPECT_EQ(Goals().curTarget.get(), well);
  EXPECT_EQ(seeker.move->finalNavDest, Vector3(8, 0, 0));
  EXPECT_EQ(Goals().currentTargetPos, Vector3(8, 0, 0));

  Seconds(15.0f);
  EXPECT_TRUE(Goals().goals[0].goalComplete);
  EXPECT_LE(platform::Vec3::Distance(seeker.go->transform().position(), {8, 0, 0}), 2.2f);
  EXPECT_EQ(seeker.probe->Count("Hello"), 1);
  EXPECT_EQ(Hunger(), 30.0f);
  EXPECT_EQ(GameObject::Find("Well"), nullptr);
  // The next tick lets the complete goal go.
  EXPECT_FALSE(Goals().goals[0].isActive);
  EXPECT_EQ(Goals().currentGoalIndex, -1);
  EXPECT_EQ(Goals().currentGoalName, "");
}

TEST_F(GoalTest, TheTargetOfAMoveToGoalReceivesItsMessageBeforeBeingDestroyed) {
  GameObject* post = FarMarker("Post", {1, 0, 0});
  auto* probe = post->GetComponent<mindtest::MessageProbe>();
  Goal touch = AutoGoal("Touch", GoalType::MoveTo, 1.0f);
  touch.goalTarget.target = post;
  touch.onTargetReached.triggerCustomFunctionTarget = true;
  touch.onTargetReached.customFunctionOnTarget = "Reached";
  touch.onTargetReached.destroyTargetObject = true;
  Goals().goals = {touch};
  Frames(1);
  Goals().OneTick();
  EXPECT_EQ(probe->Count("Reached"), 1);
  EXPECT_TRUE(post->isDestroying());
}

TEST_F(GoalTest, ARepeatingMoveToGoalOnlyClearsItsNameOnArrival) {
  GameObject* post = FarMarker("Post", {1, 0, 0});
  Goal visit = AutoGoal("Visit", GoalType::MoveTo, 1.0f);
  visit.repeatingGoal = true;
  visit.goalTarget.target = post;
  visit.onTargetReached.addToNeeds = {{"Hunger", 5.0f}};
  visit.onTargetReached.destroyTargetObject = true;
  Goals().goals = {visit};
  Frames(1);
  for (int i = 0; i < 3; ++i) Goals().OneTick();
  EXPECT_EQ(Goals().currentGoalIndex, 0);
  EXPECT_EQ(Goals().currentGoalName, "");
  EXPECT_FALSE(Goals().goals[0].goalComplete);
  EXPECT_EQ(Hunger(), 0.0f);
  EXPECT_FALSE(post->isDestroying());
}

TEST_F(GoalTest, FindAndDestroyGoalsPlayTheirEffectsOnArrivalAndMoveToGoalsDoNot) {
  struct Case {
    const char* label;
    GoalType type;
    bool effects;
  };
  for (const Case& c : {Case{"move to", GoalType::MoveTo, false}, Case{"find", GoalType::Find, true},
                        Case{"destroy", GoalType::Destroy, true}}) {
    SCOPED_TRACE(c.label);
    platform::Debug::ClearLines();
    mindtest::Agent a = MakeSeeker("Player", {});
    a.go->AddComponent<vandrel::EffectsBuilder>();  // holds no effect: a played one shows as its warning
    GameObject* prize = Make("Prize", {1, 0, 0});
    prize->tag = "Prize";
    prize->AddComponent<vandrel::EffectsBuilder>();
    prize->AddComponent<vandrel::Health>()->Kill();
    Goal g = AutoGoal("Win", c.type, 1.0f);
    if (c.type == GoalType::Find) g.goalTarget.tag = "Prize";
    else g.goalTarget.target = prize;
    g.onTargetReached.triggerEffectsBuilderTarget = true;
    g.onTargetReached.effectNameTarget = "Glow";
    g.onTargetReached.triggerEffectsBuilderSelf = true;
    g.onTargetReached.effectNameSelf = "Cheer";
    a.goals->goals = {g};
    Frames(1);
    a.goals->OneTick();
    EXPECT_TRUE(a.goals->goals[0].goalComplete);
    EXPECT_EQ(LogCount("Requested Effect 'Glow'"), c.effects ? 1 : 0) << AllLogs();
    EXPECT_EQ(LogCount("Requested Effect 'Cheer'"), c.effects ? 1 : 0);
    platform::Object::DestroyImmediate(a.go);
    platform::Object::DestroyImmediate(prize);
  }
}

TEST_F(GoalTest, AFindGoalWalksToTheNearestTaggedObjectButNeverToTheAgentItself) {
  // The agent and a part of it bear the tag too.
  seeker.go->tag = "Food";
  GameObject* pocket = Make("Pocket");
  pocket->transform().SetParent(&seeker.go->transform(), false);
  pocket->tag = "Food";
  GameObject* far = Make("Pear", {-9, 0, 0});
  GameObject* near = Make("Apple", {6, 0, 0});
  far->tag = near->tag = "Food";
  near->AddComponent<mindtest::MessageProbe>();
  Goal eat = AutoGoal("Eat", GoalType::Find, 1.0f);
  eat.goalTarget.tag = "Food";
  eat.onTargetReached.addToNeeds = {{"Hunger", -40.0f}};
  eat.onTargetReached.destroyTargetObject = true;
  eat.onTargetReached.triggerCustomFunctionTarget = true;
  eat.onTargetReached.customFunctionOnTarget = "Reached";
  Goals().goals = {eat};

  Seconds(1.05f);
  EXPECT_EQ(Goals().currentGoalName, "Eat");
  EXPECT_EQ(seeker.move->finalNavDest, Vector3(6, 0, 0));
  Seconds(12.0f);
  EXPECT_TRUE(Goals().goals[0].goalComplete);
  EXPECT_EQ(Hunger(), -40.0f);
  EXPECT_EQ(GameObject::Find("Apple"), nullptr);
  EXPECT_NE(GameObject::Find("Pear"), nullptr);
  EXPECT_FALSE(seeker.go->isDestroying());
}

TEST_F(GoalTest, AFindGoalWhoseTagOnlyTheAgentBearsIsInactive) {
  seeker.go->tag = "Food";
  Goal eat = AutoGoal("Eat", GoalType::Find, 1.0f);
  eat.goalTarget.tag = "Food";
  Goal empty = AutoGoal("Nothing", GoalType::Find, 0.0f);
  Goals().goals = {eat};
  Frames(1);
  Goals().OneTick();
  EXPECT_FALSE(Goals().goals[0].isActive);
  EXPECT_EQ(Goals().currentGoalIndex, -1);

  // A Find goal without a tag has a target object instead, and finds nothing: it says so once.
  empty.goalTarget.target = Make("Somewhere", {30, 0, 0});
  Goals().goals = {empty};
  for (int i = 0; i < 3; ++i) Goals().OneTick();
  EXPECT_EQ(Goals().currentGoalIndex, 0);
  EXPECT_EQ(LogCount("has no tag to look for"), 1);
}

class DestroyGoalTest : public GoalTest {
 protected:
  void SetUp() override {
    GoalTest::SetUp();
    bandit = mindtest::MakeActor("Bandit", "Bandits", {10, 0, 0});
    banditHealth = bandit->AddComponent<vandrel::Health>();
    bandit->AddComponent<mindtest::MessageProbe>();
    hunt = AutoGoal("Hunt", GoalType::Destroy, 1.0f);
    hunt.goalTarget.IDCharName = "Bandit";
    hunt.onTargetReached.triggerCustomFunctionSelf = true;
    hunt.onTargetReached.customFunctionOnSelf = "Hello";
    hunt.onTargetReached.addToNeeds = {{"Hunger", 10.0f}};
    seeker.target->targetStrategy = TargetStrategy::TargetClass;
  }
  bool Hunting() const {
    return seeker.target->targetStrategy == TargetStrategy::TargetCustomObject &&
           seeker.target->targetThisObject.get() == bandit;
  }

  GameObject* bandit = nullptr;
  vandrel::Health* banditHealth = nullptr;
  Goal hunt;
};

TEST_F(DestroyGoalTest, TheTargetIsChasedUntilDeadThenRewardsAndTheStrategyComesBack) {
  Goals().goals = {hunt};
  Frames(1);
  Goals().OneTick();
  EXPECT_TRUE(Hunting());
  EXPECT_EQ(seeker.move->finalNavDest, Vector3(10, 0, 0));
  Goals().OneTick();
  EXPECT_EQ(seeker.probe->Count("Hello"), 0);

  banditHealth->Kill();
  Goals().OneTick();
  EXPECT_TRUE(Goals().goals[0].goalComplete);
  EXPECT_EQ(seeker.target->targetStrategy, TargetStrategy::TargetClass);
  EXPECT_EQ(seeker.probe->Count("Hello"), 1);
  EXPECT_EQ(Hunger(), 10.0f);
  EXPECT_EQ(Goals().currentGoalName, "");
  Goals().OneTick();
  EXPECT_EQ(seeker.probe->Count("Hello"), 1);
  EXPECT_EQ(Goals().currentGoalIndex, -1);
}

TEST_F(DestroyGoalTest, ADestroyGoalThatStopsBeingCurrentHandsTheTargetingBack) {
  struct Case {
    const char* label;
    void (*release)(GoalController& goals, vandrel::Brain& brain);
    bool tick;  // whether the release takes a tick
  };
  const Case cases[] = {
      {"its stop flag", [](GoalController&, vandrel::Brain& brain) { brain.SetFlag("A", false); }, true},
      {"a goal of higher priority", [](GoalController& goals, vandrel::Brain&) { goals.goals[1].priority = 5.0f; },
       true},
      {"a script clears it", [](GoalController& goals, vandrel::Brain&) { goals.ClearCurrentGoal(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Goal h = hunt;
    h.goalStopTriggers.thisFlagActive = "A";  // stops while A is off
    Goal wander = AutoGoal("Wander", GoalType::MoveTo, 0.0f);
    wander.goalTarget.target = FarMarker("Far", {-40, 0, 0});
    Goals().goals = {h, wander};
    seeker.brain->SetFlag("A", true);
    seeker.target->targetStrategy = TargetStrategy::TargetClass;
    Frames(1);
    Goals().OneTick();
    ASSERT_TRUE(Hunting());
    c.release(Goals(), *seeker.brain);
    if (c.tick) Goals().OneTick();
    EXPECT_EQ(seeker.target->targetStrategy, TargetStrategy::TargetClass);
    EXPECT_EQ(Goals().currentGoalIndex, c.tick ? 1 : -1);
    Goals().ClearCurrentGoal();
  }
}

TEST_F(GoalTest, TriggersDecideWhichGoalsAreActive) {
  struct Case {
    const char* label;
    bool a, b;  // brain flags
    vandrel::GoalTriggers start;
    vandrel::GoalStopTriggers stop;
    bool complete, repeating;
    bool active;
  };
  const Case cases[] = {
      {"auto", false, false, {.autoTrigger = true}, {}, false, false, true},
      {"auto, complete", false, false, {.autoTrigger = true}, {}, true, false, false},
      {"auto, complete but repeating", false, false, {.autoTrigger = true}, {}, true, true, true},
      {"custom code has no start rule",
       false,
       false,
       {.autoTrigger = true, .useCustomCode = true},
       {},
       false,
       false,
       false},
      {"no rule at all", true, true, {}, {}, false, false, false},
      {"a flag that must be on, on", true, false, {.thisFlagActive = "A"}, {}, false, false, true},
      {"a flag that must be on, off", false, false, {.thisFlagActive = "A"}, {}, false, false, false},
      {"a complete goal stays active while its flag holds",
       true,
       false,
       {.thisFlagActive = "A"},
       {},
       true,
       false,
       true},
      {"a flag that must be off, off", false, false, {.thisFlagInActive = "B"}, {}, false, false, true},
      {"both, as wanted", true, false, {.thisFlagActive = "A", .thisFlagInActive = "B"}, {}, false, false, true},
      {"both, the second on", true, true, {.thisFlagActive = "A", .thisFlagInActive = "B"}, {}, false, false, false},
      {"a missing flag never starts", true, true, {.thisFlagActive = "Nope"}, {}, false, false, false},
      {"stops while its on flag is off",
       false,
       false,
       {.autoTrigger = true},
       {.thisFlagActive = "A"},
       false,
       false,
       false},
      {"keeps while its on flag is on",
       true,
       false,
       {.autoTrigger = true},
       {.thisFlagActive = "A"},
       false,
       false,
       true},
      {"stops while its off flag is on",
       false,
       true,
       {.autoTrigger = true},
       {.thisFlagInActive = "B"},
       false,
       false,
       false},
      {"both stop flags as wanted",
       false,
       true,
       {.autoTrigger = true},
       {.thisFlagActive = "A", .thisFlagInActive = "B"},
       false,
       false,
       false},
      {"both stop flags, the first on",
       true,
       true,
       {.autoTrigger = true},
       {.thisFlagActive = "A", .thisFlagInActive = "B"},
       false,
       false,
       true},
      {"a stop rule of custom code",
       false,
       false,
       {.autoTrigger = true},
       {.thisFlagActive = "A", .useCustomCode = true},
       false,
       false,
       true},
  };
  GameObject* far = FarMarker("Far");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Goal g;
    g.goalTarget.target = far;
    g.goalTriggers = c.start;
    g.goalStopTriggers = c.stop;
    g.goalComplete = c.complete;
    g.repeatingGoal = c.repeating;
    Goals().goals = {g};
    Goals().ClearCurrentGoal();
    seeker.brain->SetFlag("A", c.a);
    seeker.brain->SetFlag("B", c.b);
    Frames(1);
    Goals().OneTick();
    EXPECT_EQ(Goals().goals[0].isActive, c.active);
    EXPECT_EQ(Goals().currentGoalIndex, c.active ? 0 : -1);
  }
}

TEST_F(GoalTest, AStopRuleOnAnOffFlagAloneWritesItsMarkEveryTick) {
  GameObject::Create("Globals")->AddComponent<vandrel::GlobalFlags>()->flags = {{"Alarm", false}};
  Goal local = AutoGoal("Local", GoalType::MoveTo, 1.0f);
  local.goalTarget.target = FarMarker("Far");
  local.goalStopTriggers.thisFlagInActive = "B";
  Goal global = local;
  global.goalStopTriggers.thisIsGlobalFlag = true;
  global.goalStopTriggers.thisFlagInActive = "Alarm";
  global.goalTriggers.useCustomCode = true;  // whatever the start value
  Goals().goals = {local, global};
  Frames(1);
  for (int i = 0; i < 2; ++i) Goals().OneTick();
  EXPECT_EQ(ExactLines("5"), 2);
  EXPECT_EQ(ExactLines("3"), 2);
}

TEST_F(GoalTest, ScriptsMarkGoalsUntilTheNextTickAndNothingRunsForADeadOrPausedAgent) {
  Goal g = AutoGoal("Rest", GoalType::MoveTo, 1.0f);
  g.goalTarget.target = FarMarker("Far");
  g.goalTriggers.useCustomCode = true;
  Goals().goals = {g, g};
  Frames(1);
  Goals().StartGoal("Rest");
  Goals().StartGoal("rest");
  EXPECT_EQ(ExactLines("StartGoal called on: Rest"), 2);
  EXPECT_EQ(LogCount("called on: rest"), 0);
  EXPECT_TRUE(Goals().goals[0].isActive && Goals().goals[1].isActive);

  seeker.brain->SetEnabled(false);
  Goals().OneTick();
  EXPECT_TRUE(Goals().goals[0].isActive);
  seeker.brain->SetEnabled(true);
  seeker.health->SetEnabled(false);
  Goals().OneTick();
  EXPECT_TRUE(Goals().goals[0].isActive);
  seeker.health->SetEnabled(true);
  seeker.health->Kill();
  Goals().OneTick();
  EXPECT_TRUE(Goals().goals[0].isActive);
  EXPECT_EQ(seeker.move->finalNavDest, Vector3(0, 0, 0));

  seeker.health->Revive();
  Goals().OneTick();
  EXPECT_FALSE(Goals().goals[0].isActive);
  Goals().StopGoal("Rest");
  EXPECT_EQ(ExactLines("StopGoal called on: Rest"), 2);
}

TEST_F(GoalTest, ACurrentIndexOutsideTheListCountsAsNone) {
  Goal g = AutoGoal("Go", GoalType::MoveTo, 1.0f);
  g.goalTarget.target = FarMarker("Far");
  Goals().goals = {g};
  Frames(1);
  for (int index : {5, 1, -7}) {
    SCOPED_TRACE(index);
    Goals().currentGoalIndex = index;
    Goals().currentGoalPriority = 100.0f;
    Goals().OneTick();
    EXPECT_EQ(Goals().currentGoalIndex, 0);
  }
}

TEST_F(GoalTest, ATargetThatIsGoneKeepsTheCurrentSlotUntilTheTriggersFail) {
  Goal g = AutoGoal("Go", GoalType::MoveTo, 1.0f);
  g.goalTarget.objectName = "Flag";
  Make("Flag", {20, 0, 0});
  Goals().goals = {g};
  Frames(1);
  Goals().OneTick();
  ASSERT_EQ(Goals().currentGoalIndex, 0);
  platform::Object::DestroyImmediate(GameObject::Find("Flag"));
  Goals().OneTick();
  EXPECT_FALSE(Goals().goals[0].isActive);
  EXPECT_EQ(Goals().currentGoalIndex, 0);
}

TEST_F(GoalTest, AnIdentityHeldByTwoAgentsTargetsTheLastInTheScene) {
  mindtest::MakeActor("Twin", "A", {10, 0, 0});
  mindtest::MakeActor("Twin", "B", {-10, 0, 0});
  Goal g = AutoGoal("Meet", GoalType::MoveTo, 1.0f);
  g.goalTarget.IDCharName = "Twin";
  Goals().goals = {g};
  Frames(1);
  Goals().OneTick();
  EXPECT_EQ(Goals().currentTargetPos, Vector3(-10, 0, 0));
}

TEST_F(GoalTest, MissingModulesAreReportedOnceAndWhatNeedsThemIsSkipped) {
  struct Case {
    const char* label;
    mindtest::Parts parts;
    const char* warning;
    GoalType type;
  };
  const mindtest::Parts full{.movement = true, .targeting = true, .health = true, .emotion = true, .goals = true};
  auto without = [&full](bool mindtest::Parts::*part) {
    mindtest::Parts p = full;
    p.*part = false;
    return p;
  };
  const Case cases[] = {
      {"no movement", without(&mindtest::Parts::movement), "MOVEMENT CONTROLLER", GoalType::MoveTo},
      {"no targeting", without(&mindtest::Parts::targeting), "TARGET CONTROLLER", GoalType::Destroy},
      {"no brain", without(&mindtest::Parts::brain), "BRAIN", GoalType::MoveTo},
      {"no module cache", without(&mindtest::Parts::cache), "PERFORMANCE CACHE", GoalType::MoveTo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::Debug::ClearLines();
    mindtest::Parts parts = c.parts;
    parts.flags = {"A"};
    mindtest::Agent a = mindtest::MakeAgent("Lacking", parts);
    GameObject* target = mindtest::MakeActor("Target", "X", {30, 0, 0});
    target->AddComponent<vandrel::Health>();
    Goal g = AutoGoal("Go", c.type, 1.0f);
    g.goalTarget.target = target;
    // Started while brain flag A is off: a rule that needs the brain.
    Goal flagged = AutoGoal("Flagged", GoalType::MoveTo, 0.0f);
    flagged.goalTriggers.autoTrigger = false;
    flagged.goalTriggers.thisFlagInActive = "A";
    flagged.goalTarget.target = target;
    a.goals->goals = {g, flagged};
    Frames(1);
    for (int i = 0; i < 3; ++i) a.goals->OneTick();
    EXPECT_EQ(LogCount(c.warning), 1) << AllLogs();
    EXPECT_EQ(LogCount("{WARNING}{Goal Controller}"), 1) << AllLogs();
    EXPECT_EQ(a.goals->currentGoalIndex, 0);
    const bool flagsReadable = a.brain && a.cache;
    EXPECT_EQ(a.goals->goals[1].isActive, flagsReadable);
    platform::Object::DestroyImmediate(a.go);
    platform::Object::DestroyImmediate(target);
  }
}

TEST_F(GoalTest, AGoalReachedWithoutModulesStillRewards) {
  mindtest::Agent bare = mindtest::MakeAgent("Bare", {.cache = false, .brain = false, .emotion = true, .goals = true});
  bare.emotion->autoNeedIncrease = false;
  bare.emotion->needs = {vandrel::Need{"Hunger", 0.0f}};
  Goal g = AutoGoal("Touch", GoalType::MoveTo, 1.0f);
  g.goalTarget.target = Make("Near", {1, 0, 0});
  g.onTargetReached.addToNeeds = {{"Hunger", 7.0f}};
  bare.goals->goals = {g};
  Seconds(1.05f);
  EXPECT_TRUE(bare.goals->goals[0].goalComplete);
  EXPECT_EQ(bare.emotion->needs[0].value, 7.0f);
}

}  // namespace
