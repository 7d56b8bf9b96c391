// One brain run's acting half: a matched group's actions and the decisions carried out in their
// fixed priority.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/effects/effects_builder.h"
#include "platform/physics/rigidbody.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using braintest::Agent;
using braintest::MakeAgent;
using platform::GameObject;
using platform::Vector3;
using platform::Vec3::zero;
using vandrel::AIActions;

// Holds one agent whose modules are ready, so a test only has to add groups, call RunBrain and
// read the result from the mover, the targeting module or the brain's own flags. Groups stay in
// the brain between runs; tests switch them off with DisableThisGroup to change what the next run
// decides.
class BrainDispatchTest : public testsupport::EngineTest {
 protected:
  // The base set-up comes first because the agent is built in the engine it prepares. The wait
  // lets the brain become ready, and the assertion stops a test here rather than letting it
  // misread an idle brain as a decision.
  void SetUp() override {
    EngineTest::SetUp();
    agent =
        MakeAgent("Grunt", {.movement = true, .targeting = true, .awareness = true, .health = false, .signals = true});
    Seconds(1.7f);
    ASSERT_TRUE(agent.brain->ConditionsReady());
  }
  // The reference points into the brain's own list, and tests go on using it after adding more
  // groups, so adding a group must not move the earlier ones. Clearing or replacing the list ends
  // its use.
  AIActions& Group(const std::string& name = "G") {
    AIActions& g = agent.brain->AddBlankAction();
    g.Name = name;
    return g;
  }
  // Object and point are set separately because the brain uses both: tests often place the point
  // one unit above the object's position, which shows which of the two an action took.
  void Target(GameObject* obj, Vector3 point) {
    agent.target->currentTarget = obj;
    agent.target->currentTargetPoint = point;
  }
  Agent agent;
};

// Each source has its own destination, so the final one tells which decision won. A wander,
// patrol, cover or flee decision takes the run even when its module is absent: the destination
// stays zero instead of falling through to the next source.
TEST_F(BrainDispatchTest, FirstMovementDecisionWinsEvenWhenItDoesNothing) {
  GameObject* post = Make("Post", {4, 0, 4});
  agent.signals->SetDestination({1, 0, 1});
  agent.aware->lastNoiseLocation = {2, 0, 2};
  struct Row {
    const char* label;
    std::function<void(AIActions&)> decide;
    Vector3 expected;
  };
  // This and the noise helper set only a switch; their points live in the agent's signal and
  // awareness modules. The position and object helpers carry their data in the group.
  const auto signal = [](AIActions& g) { g.moveToActions.doMoveToSignal = true; };
  const auto noise = [](AIActions& g) { g.moveToActions.doMoveToLastNoiseLocation = true; };
  const auto position = [](AIActions& g) {
    g.moveToActions.doMoveToSpecificPosition = true;
    g.moveToActions.specificPosition = {3, 0, 3};
  };
  const auto object = [post](AIActions& g) {
    g.moveToActions.doMoveToObject = true;
    g.moveToActions.moveToThisObject = post;
  };
  const auto all = [&](AIActions& g) {
    signal(g);
    noise(g);
    position(g);
    object(g);
  };
  // A specific position of zero counts as not given, so that row moves on to the object. This
  // differs from the missing-module rows, where the decision is taken and the search ends.
  const std::vector<Row> rows = {
      {"signal over the rest", all, {1, 0, 1}},
      {"noise over position and object",
       [&](AIActions& g) {
         noise(g);
         position(g);
         object(g);
       },
       {2, 0, 2}},
      {"position over object",
       [&](AIActions& g) {
         position(g);
         object(g);
       },
       {3, 0, 3}},
      {"object", object, {4, 0, 4}},
      {"zero position falls to object",
       [&](AIActions& g) {
         object(g);
         g.moveToActions.doMoveToSpecificPosition = true;
       },
       {4, 0, 4}},
      {"wander without its module",
       [&](AIActions& g) {
         all(g);
         g.wanderAndPatrol.doWander = true;
       },
       zero},
      {"patrol without its module",
       [&](AIActions& g) {
         all(g);
         g.wanderAndPatrol.doPatrol = true;
       },
       zero},
      {"cover without its module",
       [&](AIActions& g) {
         all(g);
         g.engagementActions.doTakeCover = true;
       },
       zero},
      {"flee without its module",
       [&](AIActions& g) {
         all(g);
         g.engagementActions.doFlee = true;
       },
       zero},
  };
  for (const Row& r : rows) {
    // A fresh agent for each row keeps decisions apart, since a signal move, once decided, would
    // stay set and win in later rows.
    Agent a = MakeAgent(r.label, {.movement = true, .targeting = true, .awareness = true, .signals = true});
    a.signals->SetDestination({1, 0, 1});
    a.aware->lastNoiseLocation = {2, 0, 2};
    r.decide(a.brain->AddBlankAction());
    Seconds(1.7f);
    a.brain->RunBrain();
    EXPECT_EQ(a.move->finalNavDest, r.expected) << r.label;
  }
}

// The decision alone is not enough: with no point received or heard, the run must neither send the
// agent to the origin nor allow it to move.
TEST_F(BrainDispatchTest, SignalAndNoiseMovesWaitForARealPoint) {
  Group().moveToActions.doMoveToSignal = true;
  agent.brain->RunBrain();
  EXPECT_EQ(agent.move->finalNavDest, zero);
  EXPECT_FALSE(agent.move->canMove);
  agent.brain->aiActions.clear();
  agent.brain->doMoveToSignal = false;  // the signal decision stands for good; taken back by hand
  Group().moveToActions.doMoveToLastNoiseLocation = true;
  agent.brain->RunBrain();
  EXPECT_EQ(agent.move->finalNavDest, zero);
  // The group is unchanged; only the heard location is new, so the point is looked up on each run
  // and not when the group was added.
  agent.aware->lastNoiseLocation = {6, 0, 1};
  agent.brain->RunBrain();
  EXPECT_EQ(agent.move->finalNavDest, Vector3(6, 0, 1));
}

// The group supplies only the first decision. After that the brain's own doMoveToSignal keeps the
// move alive, and the destination is read afresh from the signal module.
TEST_F(BrainDispatchTest, ASignalMoveOnceDecidedStandsInLaterRunsWhoseGroupsAllFail) {
  AIActions& g = Group();
  g.moveToActions.doMoveToSignal = true;
  g.targetingConditions.IfNoThreatsDetected = true;
  agent.signals->SetDestination({1, 0, 1});
  agent.brain->RunBrain();
  EXPECT_EQ(agent.move->finalNavDest, Vector3(1, 0, 1));
  Target(Make("Enemy", {9, 0, 0}), {9, 1, 0});  // the group stops matching
  // A second, different point separates a move that is issued again from an old destination that
  // was simply left standing.
  agent.signals->SetDestination({7, 0, 7});
  agent.brain->RunBrain();
  EXPECT_FALSE(g.active);
  EXPECT_TRUE(agent.brain->doMoveToSignal);
  EXPECT_EQ(agent.move->finalNavDest, Vector3(7, 0, 7));
}

// The point comes from the group itself, so the move does not depend on another module having
// something to offer.
TEST_F(BrainDispatchTest, FixedPositionNeedsNoSignalReceiver) {
  Agent plain = MakeAgent("Plain");
  AIActions& g = plain.brain->AddBlankAction();
  g.moveToActions.doMoveToSpecificPosition = true;
  g.moveToActions.specificPosition = {8, 0, -3};
  Seconds(1.7f);
  plain.brain->RunBrain();
  EXPECT_EQ(plain.move->finalNavDest, Vector3(8, 0, -3));
}

TEST_F(BrainDispatchTest, HoldStopsTheAgentAndANewPointMovesItAgain) {
  AIActions& go = Group("Go");
  go.moveToActions.doMoveToSpecificPosition = true;
  go.moveToActions.specificPosition = {10, 0, 0};
  agent.brain->RunBrain();
  // The agent must really be under way before the hold, otherwise the checks for standing still
  // would prove nothing.
  Seconds(1.0f);
  ASSERT_TRUE(agent.move->isMoving);
  // With the first group disabled, only the hold group decides the next run.
  go.DisableThisGroup = true;
  Group("Hold").engagementActions.doHoldPosition = true;
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.move->isMoving);
  EXPECT_FALSE(agent.move->canMove);
  const Vector3 stoppedAt = agent.go->transform().position();
  Seconds(1.0f);
  // The exact comparison rules out any gliding on after the hold.
  EXPECT_EQ(agent.go->transform().position(), stoppedAt);
  // One group is switched off by name and the other switched on through its field; the following
  // run must see both changes and undo the hold's canMove = false by itself.
  agent.brain->DisableConditionGroup("Hold");
  go.DisableThisGroup = false;
  go.moveToActions.specificPosition = {0, 0, 10};
  agent.brain->RunBrain();
  Seconds(1.0f);
  EXPECT_TRUE(agent.move->isMoving);
  EXPECT_GT(agent.go->transform().position().z, stoppedAt.z);
}

TEST_F(BrainDispatchTest, TakeNoActionSkipsMovementButHoldAndArrivalStillRun) {
  AIActions& g = Group();
  g.takeNoAction = true;
  g.engagementActions.doHoldPosition = true;
  g.moveToActions.doMoveToSpecificPosition = true;
  g.moveToActions.specificPosition = {5, 0, 0};
  g.throwing.doActivateThrow = true;
  // Set by hand so that the hold's change to false can be seen.
  agent.move->canMove = true;
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.move->canMove);  // held
  EXPECT_EQ(agent.move->finalNavDest, zero);
  EXPECT_FALSE(agent.brain->canThrow);

  // Circling started by another group ends at the next arrival, no-action run or not.
  Target(Make("Enemy", {0, 0, 6}), {0, 1, 6});
  // The no-action group is disabled for one run so that circling can start, then the two groups
  // swap places.
  AIActions& circle = Group("Circle");
  circle.engagementActions.doMoveAroundInCombat = true;
  g.DisableThisGroup = true;
  agent.brain->RunBrain();
  ASSERT_TRUE(agent.brain->CombatMoveActive());
  circle.DisableThisGroup = true;
  g.DisableThisGroup = false;
  // Arrival is faked by hand, so the next run meets it without any frames of walking. No matching
  // group asks for circling any more, so the arrival ends it; were the circling group still
  // matching, a new point would be picked instead.
  agent.move->hasArrived = true;
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.brain->CombatMoveActive());
}

TEST_F(BrainDispatchTest, SpeedChangesMultiplyThenSet) {
  agent.move->topSpeed = 4.0f;
  Seconds(0.2f);
  AIActions& g = Group();
  g.changeMovementSpeed.doMultiplyMoveSpeed = true;
  g.changeMovementSpeed.speedMultiplier = 0.5f;
  agent.brain->RunBrain();
  // Measured against the mover's own original speed and not the 4 written above, so the check
  // holds whichever speed the mover recorded as its original.
  EXPECT_FLOAT_EQ(agent.move->topSpeed, agent.move->OriginalTopSpeed() * 0.5f);
  g.changeMovementSpeed.doSetNewMoveSpeed = true;
  g.changeMovementSpeed.newSpeed = 7.0f;
  // Both switches are on in this run. If the multiply came last, the result would be a scaled
  // speed and not 7.
  agent.brain->RunBrain();
  EXPECT_FLOAT_EQ(agent.move->topSpeed, 7.0f);  // set comes after the multiply
}

// Both is listed for activation and deactivation and ends off, which fixes the order; the other
// way round it would end on. A name without a flag is reported in the log and does not stop the
// remaining changes.
TEST_F(BrainDispatchTest, FlagsAreActivatedThenDeactivated) {
  agent.brain->flags = {{"Alert", false}, {"Calm", true}, {"Both", false}};
  AIActions& g = Group();
  g.flagActions.ActivateFlags = {"Alert", "Both", "Nope"};
  g.flagActions.DeactivateFlags = {"Calm", "Both"};
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.brain->GetFlag("Alert"));
  EXPECT_FALSE(agent.brain->GetFlag("Calm"));
  EXPECT_FALSE(agent.brain->GetFlag("Both"));
  EXPECT_TRUE(Logged("' Nope '"));
}

TEST_F(BrainDispatchTest, MessagesReachTheAgentsOwnObjectAndReportMissingReceivers) {
  // The child carries a probe of its own, so a message or broadcast that travelled down the
  // hierarchy would be noticed.
  GameObject* child = Make("Child");
  child->transform().SetParent(&agent.go->transform());
  auto* childProbe = child->AddComponent<braintest::MessageProbe>();
  AIActions& g = Group();
  g.customScriptActions = {.doSendMessage = true,
                           .functionName = "Say",
                           .addStringParameter = true,
                           .functionParameter = "one",
                           .doSendBroadcast = true,
                           .functionToBroadcast = "Say",
                           .addStringParameter2 = true,
                           .functionParameter2 = "two"};
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->said, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(childProbe->said.empty());

  // Assigning the whole struct also drops the earlier parameter texts, so nothing from the first
  // run carries over into this one.
  g.customScriptActions = {.doSendMessage = true,
                           .functionName = "Ping",
                           .addStringParameter = true,
                           .doSendBroadcast = true,
                           .functionToBroadcast = "Nobody"};
  agent.brain->RunBrain();
  EXPECT_EQ(agent.probe->pings.size(), 1u);  // an empty text goes without argument
  // The missing receiver is reported for the broadcast too, in the wording used for a sent
  // message.
  EXPECT_EQ(LogCount("SendMessage Nobody has no receiver!"), 1) << AllLogs();
}

// Printing once works by switching off doPrintToConsole. For a named group this reaches other
// groups of the same name, even one that did not match; the pair of unnamed groups shows that the
// absence of a name does not link groups in that way.
TEST_F(BrainDispatchTest, ConsoleLineAndPrintOnce) {
  AIActions& g = Group("Shout");
  g.showConsoleMessage = {.doPrintToConsole = true, .printOnceOnly = true, .message = "Charge"};
  AIActions& namesake = Group("Shout");
  namesake.showConsoleMessage.doPrintToConsole = true;
  namesake.targetingConditions.TargetInSight = true;  // does not match
  AIActions& unnamed = Group("");
  unnamed.showConsoleMessage = {.doPrintToConsole = true, .printOnceOnly = true, .message = "Quiet"};
  AIActions& unnamed2 = Group("");
  unnamed2.showConsoleMessage.doPrintToConsole = true;
  unnamed2.targetingConditions.TargetInSight = true;
  // Two runs are needed: a single line after both shows that the second one stayed silent.
  agent.brain->RunBrain();
  agent.brain->RunBrain();
  const std::string line = braintest::Tagged("(Your Msg)", "Charge (Brain mod of Grunt )(Action Name: Shout)");
  EXPECT_EQ(braintest::ExactLines(line), 1) << AllLogs();
  EXPECT_FALSE(namesake.showConsoleMessage.doPrintToConsole);
  EXPECT_EQ(LogCount("Quiet (Brain mod of Grunt )(Action Name: )"), 1);
  EXPECT_TRUE(unnamed2.showConsoleMessage.doPrintToConsole);
}

TEST_F(BrainDispatchTest, PlayEffectActionPlaysTheNamedEffectOfTheAgent) {
  Agent actor = MakeAgent("Actor");
  auto* ebx = actor.go->AddComponent<vandrel::EffectsBuilder>();
  // The wanted effect is put second so that its index differs from the 0 written back later.
  ebx->effects.resize(2);
  ebx->effects[0].name = "Idle";
  ebx->effects[1].name = "Shout";
  AIActions& g = actor.brain->AddBlankAction();
  g.playEffectsBuilder = {.doPlayEffect = true, .effectName = "Shout"};
  Seconds(1.7f);
  actor.brain->RunBrain();
  EXPECT_EQ(ebx->lastEffectIndex, 1);
  // Reset by hand, so any further play of Shout would show up as index 1 again.
  ebx->lastEffectIndex = 0;
  g.playEffectsBuilder.effectName.clear();  // no name: nothing is asked for, nothing is reported
  actor.brain->RunBrain();
  EXPECT_EQ(ebx->lastEffectIndex, 0);
  EXPECT_EQ(LogCount("does not exist"), 0) << AllLogs();

  g.playEffectsBuilder.effectName = "Shout";
  // The copied group asks for an effect that exists only on the other agent. That agent's index
  // staying at 0 shows that effects are looked up on the acting agent alone.
  agent.brain->aiActions = actor.brain->aiActions;  // an agent without an effect builder skips it
  agent.brain->RunBrain();
  EXPECT_EQ(ebx->lastEffectIndex, 0);
}

// Two flags are at work: doActivateThrow is the decision of the current run and is recomputed,
// while canThrow is the latch it sets, which a later run without a throw leaves alone.
TEST_F(BrainDispatchTest, TheThrowLatchSurvivesALaterActingGroupThatDoesNotThrow) {
  AIActions& thrower = Group("Throw");
  thrower.throwing.doActivateThrow = true;
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.brain->canThrow);
  thrower.DisableThisGroup = true;
  Group("Walk").moveToActions.doMoveToSpecificPosition = true;  // acts, and decides no throw
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.brain->doActivateThrow);
  EXPECT_TRUE(agent.brain->canThrow);
}

TEST_F(BrainDispatchTest, DropsAreCollectedPerRunAndClearedOnlyOnceDone) {
  // Two groups drop in the same run with different rigidbody settings, so the setting has to
  // travel with each group's objects and not be shared by the run.
  GameObject* gun = Make("Gun");
  GameObject* hat = Make("Hat");
  GameObject* gone = Make("Gone");
  for (GameObject* o : {gun, hat, gone}) o->transform().SetParent(&agent.go->transform());
  AIActions& a = Group("DropGun");
  a.dropAttachedObjects = {.doDropAttachedObjects = true, .autoAddRigidbody = true, .dropTheseObjects = {gun, gone}};
  AIActions& b = Group("DropHat");
  b.dropAttachedObjects = {.doDropAttachedObjects = true, .autoAddRigidbody = false, .dropTheseObjects = {hat}};
  // Added last, this group turns the entire run into one without action, although the two drop
  // groups match as well.
  AIActions& still = Group("Still");
  still.takeNoAction = true;
  // Destroyed after the lists were filled, so the first group still lists an object that no longer
  // exists. The later drop must pass over it and still release the gun.
  platform::GameObject::DestroyImmediate(gone);
  agent.brain->RunBrain();  // a no-action run: nothing dropped, nothing lost
  EXPECT_EQ(gun->transform().parent(), &agent.go->transform());
  EXPECT_TRUE(a.dropAttachedObjects.doDropAttachedObjects);
  still.DisableThisGroup = true;
  agent.brain->RunBrain();
  EXPECT_EQ(gun->transform().parent(), nullptr);
  EXPECT_EQ(hat->transform().parent(), nullptr);
  EXPECT_NE(gun->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_EQ(hat->GetComponent<platform::Rigidbody>(), nullptr);  // its own group asked for none
  // The switch is cleared only in the run that really dropped the objects. Clearing it as soon as
  // the group matched would have lost the drop in the no-action run before.
  EXPECT_FALSE(a.dropAttachedObjects.doDropAttachedObjects);
  EXPECT_FALSE(b.dropAttachedObjects.doDropAttachedObjects);
}

// The agent turns to the target point at height 1 and not to the object's position at height 0,
// and no destination is set.
TEST_F(BrainDispatchTest, TurnTowardsEnemyFacesTheTargetWithoutMoving) {
  Target(Make("Enemy", {0, 0, 9}), {0, 1, 9});
  Group().engagementActions.doTurnTowardsEnemy = true;
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.move->customRotation);
  EXPECT_EQ(agent.move->rotDestination, Vector3(0, 1, 9));
  EXPECT_EQ(agent.move->finalNavDest, zero);
}

TEST_F(BrainDispatchTest, RotationActionsAndFacingAlongThePath) {
  AIActions& g = Group();
  // Stop and allow are both asked for, and stop wins: canRot ends false. The rotation point is
  // still recorded, because it does not depend on canRot.
  g.rotationActions = {.doStopAutoRotate = true,
                       .doCanAutoRotate = true,
                       .doRotateTowardsVector = true,
                       .rotateTowardsThisVector = {3, 0, 3}};
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.move->canRot);
  EXPECT_TRUE(agent.move->customRotation);
  EXPECT_EQ(agent.move->rotDestination, Vector3(3, 0, 3));
  g.rotationActions.doStopAutoRotate = false;
  // The rotate-towards point is still switched on in this group, yet customRotation ends false, so
  // the move must be carried out after the rotation actions and take over the facing.
  g.moveToActions = {.doMoveToSpecificPosition = true, .specificPosition = {5, 0, 5}};
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.move->canRot);
  EXPECT_FALSE(agent.move->customRotation);  // the run's move turns the agent along its path
}

// While circling, the brain turns off the target's release on leaving range, since moving about
// could otherwise lose it. Whatever ends the circling has to turn the release back on, or the
// agent would keep its targets for good.
TEST_F(BrainDispatchTest, CombatCirclingHoldsTheTargetAndEndsByRestoringRelease) {
  GameObject* enemy = Make("Enemy", {0, 0, 6});
  Target(enemy, {0, 1, 6});
  AIActions& circle = Group("Circle");
  circle.engagementActions.doMoveAroundInCombat = true;
  agent.brain->RunBrain();
  EXPECT_TRUE(agent.brain->activateMovementStyle);
  EXPECT_TRUE(agent.brain->CombatMoveActive());
  EXPECT_FALSE(agent.target->releaseTargetWhenOutOfRange);
  const Vector3 point = agent.move->finalNavDest;
  // The point may lie up to the radius away on each axis separately, so the farthest case is a
  // cube's corner: with a radius of 2 that is 2 times the root of 3, about 3.46. The small extra
  // allows for float rounding.
  EXPECT_LE(glm::length(point - Vector3(0, 1, 6)), std::sqrt(3.0f) * agent.brain->smallActionRadius + 1e-4f);
  // Arriving while the target is gone ends the circling and gives the release setting back.
  agent.target->currentTarget = nullptr;
  agent.move->hasArrived = true;
  // Without this the group could ask for circling again in the same run and hide the clean-up.
  circle.DisableThisGroup = true;
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.brain->activateMovementStyle);
  EXPECT_FALSE(agent.brain->CombatMoveActive());
  EXPECT_TRUE(agent.target->releaseTargetWhenOutOfRange);
}

// Both groups match in one run and the later one has the last word: not asking for circling counts
// as switching it off, unlike the throw latch, which survives such a group.
TEST_F(BrainDispatchTest, LaterGroupWithoutCirclingSwitchesTheStyleOff) {
  Target(Make("Enemy", {0, 0, 6}), {0, 1, 6});
  Group("Circle").engagementActions.doMoveAroundInCombat = true;
  Group("Plain");
  agent.brain->RunBrain();
  EXPECT_FALSE(agent.brain->activateMovementStyle);
  EXPECT_TRUE(agent.target->releaseTargetWhenOutOfRange);
}

TEST_F(BrainDispatchTest, ArrivalDuringCirclingPicksANewPointNearTheTarget) {
  Target(Make("Enemy", {0, 0, 6}), {0, 1, 6});
  Group("Circle").engagementActions.doMoveAroundInCombat = true;
  agent.brain->RunBrain();
  const Vector3 first = agent.move->finalNavDest;
  // The circling group still matches here, so arrival leads to another point and the combat move
  // goes on; it ends only when arrival finds no such wish.
  agent.move->hasArrived = true;
  agent.brain->RunBrain();
  EXPECT_NE(agent.move->finalNavDest, first);
  EXPECT_TRUE(agent.brain->CombatMoveActive());
}

// The check is called directly, without a brain run or a group, so only doChaseTarget and the
// target decide what happens.
TEST_F(BrainDispatchTest, ChaseCheckDoesNotReissueAMoveAlreadyUnderWay) {
  GameObject* enemy = Make("Enemy", {0, 0, 12});
  Target(enemy, {0, 0, 12});
  agent.brain->doChaseTarget = true;
  agent.brain->CheckChaseTarget();
  EXPECT_EQ(agent.move->finalNavDest, Vector3(0, 0, 12));
  EXPECT_FALSE(agent.move->customRotation);  // facing is left to the path without doTurnTowardsEnemy
  Seconds(0.5f);
  // The repeat is skipped for an agent that is already moving, so that state must be certain
  // before the marker is set.
  ASSERT_TRUE(agent.move->isMoving);
  agent.move->destination = {1, 0, 1};  // a marker: a new MoveTo would overwrite it
  agent.brain->CheckChaseTarget();
  EXPECT_EQ(agent.move->destination, Vector3(1, 0, 1));
  agent.brain->doChaseTarget = false;
  agent.brain->CheckChaseTarget();
  EXPECT_FALSE(agent.move->customRotation);
}

}  // namespace
