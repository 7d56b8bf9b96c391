// The brain's life cycle: its schedule, start-up, pausing and freezing, group switches and labels.

#include "agents/brain/brain.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/gui.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using braintest::Agent;
using braintest::MakeAgent;
using platform::Time;
using vandrel::AIActions;
using vandrel::Brain;
using vandrel::ProcessType;

class BrainScheduleTest : public testsupport::EngineTest {};

// Scheduled calls fire in the first frame at or after their due time, and each step of the chain
// is scheduled from the frame that ran the one before, so every step may add up to one frame.
constexpr float kFrame = 0.02f;

// The 3.6 s is the sum of three waits: 0.1 s to the delayed start, 1.5 s to the condition set-up
// and one 2 s update interval. Each of the three may slip by a frame, which gives the upper bound
// of 3.6 + 3 * 0.02 = 3.66 s.
TEST_F(BrainScheduleTest, FirstRunComesAfterDelayStartInitAndOneInterval) {
  Agent a = MakeAgent("Grunt");
  braintest::AddPingGroup(*a.brain, "Tick");
  // Just short of the first run: the conditions have been ready since about 1.6 s, yet no group
  // may act before a full interval has passed.
  Seconds(3.55f);
  EXPECT_TRUE(a.brain->ConditionsReady());
  EXPECT_TRUE(a.probe->pings.empty());
  Seconds(4.2f);  // to 7.75 s: runs near 3.6, 5.6 and 7.6
  ASSERT_EQ(a.probe->pings.size(), 3u);
  EXPECT_GE(a.probe->pings[0], 3.6f - 1e-3f);
  EXPECT_LE(a.probe->pings[0], 3.6f + 3 * kFrame + 1e-3f);
  EXPECT_NEAR(a.probe->pings[1] - a.probe->pings[0], 2.0f, kFrame + 1e-3f);
  EXPECT_NEAR(a.probe->pings[2] - a.probe->pings[1], 2.0f, kFrame + 1e-3f);
}

TEST_F(BrainScheduleTest, StartUpStepsFollowTheirDelays) {
  Agent a = MakeAgent("Grunt");
  // These three are queued as soon as the agent exists. InitCheckConditions and RunBrain are not:
  // each is queued by the step before it, so the checks below see them appear one after the other.
  EXPECT_TRUE(a.brain->IsInvoking("DelayStart"));
  EXPECT_TRUE(a.brain->IsInvoking("UpdateTargetPosition"));
  EXPECT_TRUE(a.brain->IsInvoking("CheckChaseTarget"));
  Seconds(0.08f);
  EXPECT_EQ(a.brain->TriggerCollider(), nullptr);
  Seconds(0.06f);  // past 0.1 s: the delayed start added the trigger capsule
  ASSERT_NE(a.brain->TriggerCollider(), nullptr);
  EXPECT_TRUE(a.brain->TriggerCollider()->isTrigger);
  EXPECT_TRUE(a.brain->IsInvoking("InitCheckConditions"));
  EXPECT_FALSE(a.brain->ConditionsReady());
  EXPECT_FALSE(a.brain->IsInvoking("RunBrain"));
  Seconds(1.5f);
  EXPECT_TRUE(a.brain->ConditionsReady());
  EXPECT_TRUE(a.brain->IsInvoking("RunBrain"));
}

// The enemy stands at (5, 0, 0) but its target point is (5, 1, 0). The different heights show that
// the brain caches the target point and not the object's position.
TEST_F(BrainScheduleTest, TargetPositionAndChaseTimersStartAtTwoAndThreeSeconds) {
  Agent a = MakeAgent("Hunter");
  platform::GameObject* enemy = Make("Enemy", {5, 0, 0});
  a.target->currentTarget = enemy;
  a.target->currentTargetPoint = {5, 1, 0};
  Seconds(0.2f);
  a.brain->doChaseTarget = true;  // after the delayed start, which clears the decisions
  // Brings the clock to 1.98 s, just before the first target update at 2 s. The next 0.06 s steps
  // over it.
  Seconds(1.78f);
  EXPECT_EQ(a.brain->LastTargetPosition(), platform::Vec3::zero);
  Seconds(0.06f);
  EXPECT_EQ(a.brain->LastTargetPosition(), platform::Vector3(5, 1, 0));
  EXPECT_EQ(a.move->rotDestination, platform::Vector3(5, 1, 0));
  // Turning and walking are driven by separate timers: the update at 2 s sets the rotation goal,
  // while the navigation goal stays untouched until the chase check.
  EXPECT_EQ(a.move->finalNavDest, platform::Vec3::zero);
  Seconds(1.0f);  // the chase check at 3 s sends the agent to the cached target point
  EXPECT_EQ(a.move->finalNavDest, platform::Vector3(5, 1, 0));
}

// A vehicle's brain is driven by the physics step instead of a RunBrain call, so it runs before
// the delayed start and without waiting for the interval. Groups still act only once the
// conditions are ready.
TEST_F(BrainScheduleTest, VehicleRunsInEveryPhysicsStepAndSchedulesNoRun) {
  Agent a = MakeAgent("Tank", {.movement = true, .targeting = true, .awareness = false, .health = true});
  a.brain->processType = ProcessType::Vehicle;
  a.brain->showActiveLabels = true;
  a.health->health = 0.0f;
  a.health->alive = false;
  braintest::AddPingGroup(*a.brain, "Tick");
  Frames(1);
  // The first step already ran the brain: a dead agent's first run switches its labels off.
  EXPECT_FALSE(a.brain->showActiveLabels);
  Seconds(1.7f);
  ASSERT_TRUE(a.brain->ConditionsReady());
  EXPECT_FALSE(a.brain->IsInvoking("RunBrain"));
  // Counted as a difference, because the group may already have acted between the conditions
  // becoming ready and this point. Ten frames give ten runs, as one physics step falls into each
  // frame here.
  const size_t before = a.probe->pings.size();
  Frames(10);
  EXPECT_EQ(a.probe->pings.size() - before, 10u);
}

TEST_F(BrainScheduleTest, NothingFiresWhileTimeIsStopped) {
  Agent a = MakeAgent("Grunt");
  braintest::AddPingGroup(*a.brain, "Tick");
  // Scheduled calls are measured in scaled time, so at scale 0 their due times never come nearer.
  Time::timeScale = 0.0f;
  Seconds(10.0f);
  EXPECT_EQ(a.brain->TriggerCollider(), nullptr);
  EXPECT_FALSE(a.brain->ConditionsReady());
  EXPECT_TRUE(a.probe->pings.empty());
  Time::timeScale = 1.0f;
  // The whole 3.6 s still lies ahead after the stop. One ping, and not several, shows that the
  // stopped period is not made up for with extra runs.
  Seconds(3.7f);
  EXPECT_EQ(a.probe->pings.size(), 1u);
}

TEST_F(BrainScheduleTest, DisablingCancelsEveryCall) {
  Agent a = MakeAgent("Grunt");
  braintest::AddPingGroup(*a.brain, "Tick");
  Seconds(3.7f);
  ASSERT_EQ(a.probe->pings.size(), 1u);
  a.brain->SetEnabled(false);
  // DelayStart and InitCheckConditions have already fired by 3.7 s; RunBrain is the call that was
  // still waiting, due near 5.6 s.
  for (const char* call : {"DelayStart", "InitCheckConditions", "RunBrain", "UpdateTargetPosition", "CheckChaseTarget"})
    EXPECT_FALSE(a.brain->IsInvoking(call)) << call;
  // Long enough for five more runs, near 5.6, 7.6, 9.6, 11.6 and 13.6 s, had the chain survived.
  Seconds(10.0f);
  EXPECT_EQ(a.probe->pings.size(), 1u);
}

TEST_F(BrainScheduleTest, ReEnablingRestartsTheSequenceAndReusesTheTriggerCapsule) {
  Agent a = MakeAgent("Grunt");
  braintest::AddPingGroup(*a.brain, "Tick");
  Seconds(0.2f);
  platform::CapsuleCollider* first = a.brain->TriggerCollider();
  ASSERT_NE(first, nullptr);
  // Switching off and on within the same frame is enough to drop the old chain and queue a new
  // one. The delayed start then runs a second time and has to find the capsule it added before.
  a.brain->SetEnabled(false);
  a.brain->SetEnabled(true);
  // Times are measured from here because the sequence begins anew: the first run comes 3.6 s after
  // enabling, not after the agent was made. The 4 s that follow hold that run but not the next,
  // due at 5.6 s.
  const float enabledAt = Time::time;
  Seconds(4.0f);
  EXPECT_EQ(a.brain->TriggerCollider(), first);
  EXPECT_EQ(a.go->GetComponents<platform::CapsuleCollider>().size(), 1u);
  ASSERT_EQ(a.probe->pings.size(), 1u);
  EXPECT_GE(a.probe->pings[0] - enabledAt, 3.6f - 1e-3f);
  EXPECT_LE(a.probe->pings[0] - enabledAt, 3.6f + 3 * kFrame + 1e-3f);
}

TEST_F(BrainScheduleTest, BrainWithoutCacheWarnsAndTurnsItselfOff) {
  platform::GameObject* go = Make("Loner");
  Brain* brain = go->AddComponent<Brain>();
  // The missing cache is noticed in the brain's first frame and not when the component is added,
  // which leaves room for components added later in the same set-up.
  Frames(1);
  EXPECT_FALSE(brain->enabled());
  EXPECT_EQ(braintest::ExactLines(braintest::Warning("Brain", "Loner has no PerformanceCache. The brain is disabled.")),
            1)
      << AllLogs();
  // Well past the 0.1 s of the delayed start: a brain that turned itself off must not leave that
  // call queued, or the capsule would appear.
  Seconds(5.0f);
  EXPECT_EQ(brain->TriggerCollider(), nullptr);
}

TEST_F(BrainScheduleTest, SwitchedOnAgainTheBrainLooksForTheCacheAgain) {
  platform::GameObject* go = Make("Loner");
  Brain* brain = go->AddComponent<Brain>();
  Frames(1);
  ASSERT_FALSE(brain->enabled());
  // Once the brain has had its first frame, enabling it looks for the cache inside the call
  // itself, so the result can be checked without advancing a frame.
  brain->SetEnabled(true);  // still no cache: the same warning, off again
  EXPECT_FALSE(brain->enabled());
  EXPECT_EQ(braintest::ExactLines(braintest::Warning("Brain", "Loner has no PerformanceCache. The brain is disabled.")),
            2)
      << AllLogs();

  go->AddComponent<vandrel::PerformanceCache>();
  // With the cache present the same call succeeds and queues the start sequence. The 1.7 s below
  // cover 0.1 + 1.5 s plus the frames that the steps may slip.
  brain->SetEnabled(true);
  EXPECT_TRUE(brain->enabled());
  EXPECT_NE(brain->Cache(), nullptr);
  Seconds(1.7f);
  EXPECT_TRUE(brain->ConditionsReady());
}

TEST_F(BrainScheduleTest, CacheAddedAfterTheBrainIsFoundAtItsFirstRun) {
  platform::GameObject* go = Make("Late");
  Brain* brain = go->AddComponent<Brain>();
  // Added after the brain but before any frame has run. A lookup made while the brain was being
  // added would miss it.
  go->AddComponent<vandrel::PerformanceCache>();
  Frames(1);
  EXPECT_TRUE(brain->enabled());
  EXPECT_NE(brain->Cache(), nullptr);
}

TEST_F(BrainScheduleTest, MissingMovementOrTargetingIsReportedOnceAtTheDelayedStart) {
  Agent a = MakeAgent("Turret", {.movement = false, .targeting = false});
  a.brain->doChaseTarget = true;
  Seconds(0.2f);
  const std::string line = braintest::Warning(
      "Brain",
      "Turret has no MovementController and no TargetController. The brain's moves and turns that need it do nothing.");
  EXPECT_EQ(braintest::ExactLines(line), 1) << AllLogs();
  // Re-enabling runs the delayed start a second time, yet the count stays at one: the report is
  // made once per brain, not once per start.
  a.brain->SetEnabled(false);
  a.brain->SetEnabled(true);
  Seconds(10.0f);  // runs, chase checks and target updates all skip quietly
  EXPECT_EQ(braintest::ExactLines(line), 1);
}

// Agents are spawned from templates: each copy must decide with its own groups, and a group's
// objects must be the copy's own.
TEST_F(BrainScheduleTest, CopiesOfATemplateAgentOwnTheirGroups) {
  platform::GameObject* templ = platform::GameObject::CreateTemplate("Soldier");
  platform::GameObject* gun = platform::GameObject::CreateTemplate("Gun");
  // The gun hangs under the template, so instantiating copies it too. The group's reference to it
  // then has to point at the gun of the same copy.
  gun->transform().SetParent(&templ->transform());
  templ->AddComponent<vandrel::PerformanceCache>();
  templ->AddComponent<vandrel::MovementController>();
  templ->AddComponent<vandrel::TargetController>()->useCustomTargetCode = true;
  Brain* brain = templ->AddComponent<Brain>();
  // Groups are held through shared pointers. Copying the list alone would leave the template and
  // all its copies with one common group, and a change made by one agent would reach the others.
  AIActions& once = *brain->aiActions.emplace_back(std::make_shared<AIActions>());
  once.Name = "Drop";
  once.CheckOnce = true;
  once.dropAttachedObjects.doDropAttachedObjects = true;
  once.dropAttachedObjects.dropTheseObjects = {gun};

  platform::GameObject* a = platform::GameObject::Instantiate(*templ);
  platform::GameObject* b = platform::GameObject::Instantiate(*templ);
  Brain* brainA = a->GetComponent<Brain>();
  Brain* brainB = b->GetComponent<Brain>();
  ASSERT_NE(brainA->aiActions[0].get(), brainB->aiActions[0].get());
  ASSERT_NE(brainA->aiActions[0].get(), brain->aiActions[0].get());
  platform::GameObject* gunA = brainA->aiActions[0]->dropAttachedObjects.dropTheseObjects[0].get();
  platform::GameObject* gunB = brainB->aiActions[0]->dropAttachedObjects.dropTheseObjects[0].get();
  ASSERT_NE(gunA, nullptr);
  EXPECT_EQ(gunA->transform().parent(), &a->transform());
  EXPECT_EQ(gunB->transform().parent(), &b->transform());

  // The conditions are ready by now, but the first scheduled run is not due until 3.6 s. The
  // direct RunBrain call below is therefore the only run so far, and only for the first copy.
  Seconds(1.7f);
  brainA->RunBrain();
  // Dropping detaches the gun from its parent, and CheckOnce makes the group disable itself after
  // acting. The lines below check that neither effect reaches the second copy or the template.
  EXPECT_EQ(gunA->transform().parent(), nullptr);
  EXPECT_TRUE(brainA->aiActions[0]->DisableThisGroup);
  EXPECT_FALSE(brainB->aiActions[0]->DisableThisGroup);
  EXPECT_TRUE(brainB->aiActions[0]->dropAttachedObjects.doDropAttachedObjects);
  EXPECT_EQ(gunB->transform().parent(), &b->transform());
  EXPECT_EQ(gun->transform().parent(), &templ->transform());
  EXPECT_FALSE(once.DisableThisGroup);
}

class BrainPauseTest : public testsupport::EngineTest {};

TEST_F(BrainPauseTest, PauseStopsRunsAndLocksMovement) {
  Agent a = MakeAgent("Grunt");
  braintest::AddPingGroup(*a.brain, "Tick");
  Seconds(3.7f);
  ASSERT_EQ(a.probe->pings.size(), 1u);
  // Movement starts out unlocked, so the lock seen below can only come from Pause.
  ASSERT_FALSE(a.move->IsMoveLocked());
  a.brain->Pause();
  EXPECT_TRUE(a.brain->pause);
  EXPECT_TRUE(a.move->IsMoveLocked());
  // Runs near 5.6 and 7.6 s fall into the pause and are lost. After Resume the total is two pings
  // and not four, so missed runs are not caught up.
  Seconds(4.0f);
  EXPECT_EQ(a.probe->pings.size(), 1u);
  a.brain->Resume();
  EXPECT_FALSE(a.brain->pause);
  EXPECT_FALSE(a.move->IsMoveLocked());
  Seconds(2.0f);
  EXPECT_EQ(a.probe->pings.size(), 2u);
}

TEST_F(BrainPauseTest, FreezeSwitchesModulesAndAnimationAndUnfreezeUndoesIt) {
  Agent a =
      MakeAgent("Grunt", {.movement = true, .targeting = true, .awareness = true, .health = true, .signals = true});
  platform::Animator* animator = a.go->AddComponent<platform::Animator>();
  Seconds(0.2f);
  a.brain->Freeze();
  EXPECT_TRUE(a.brain->pause);
  EXPECT_FALSE(animator->enabled());
  // A freeze switches off the components themselves, which goes further than Pause with its
  // movement lock. The brain is not in the list: it has to stay able to undo the freeze.
  for (platform::Behaviour* m :
       std::initializer_list<platform::Behaviour*>{a.move, a.target, a.aware, a.health, a.signals})
    EXPECT_FALSE(m->enabled());
  a.brain->Unfreeze();
  EXPECT_FALSE(a.brain->pause);
  EXPECT_TRUE(animator->enabled());
  for (platform::Behaviour* m :
       std::initializer_list<platform::Behaviour*>{a.move, a.target, a.aware, a.health, a.signals})
    EXPECT_TRUE(m->enabled());
}

TEST_F(BrainPauseTest, FreezeAIOnlyLeavesTheAnimationRunning) {
  Agent a = MakeAgent("Talker");
  platform::Animator* animator = a.go->AddComponent<platform::Animator>();
  Seconds(0.2f);
  // The modules stop as with Freeze, but the animator is left alone, so an agent can go on playing
  // its animation without making decisions.
  a.brain->FreezeAIOnly();
  EXPECT_TRUE(a.brain->pause);
  EXPECT_FALSE(a.move->enabled());
  EXPECT_TRUE(animator->enabled());
  a.brain->UnfreezeAIOnly();
  EXPECT_FALSE(a.brain->pause);
  EXPECT_TRUE(a.move->enabled());
}

class BrainGroupsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    agent = MakeAgent("Grunt");
    // Two groups share a name on purpose: calls by name must reach every match and not stop at the
    // first. "Patrol", at index 2, is the control that must stay unchanged.
    for (const char* name : {"Attack", "Attack", "Patrol"}) agent.brain->AddBlankAction().Name = name;
  }
  // The index is not checked, so it must be below the number of groups.
  AIActions& Group(int i) { return *agent.brain->aiActions[static_cast<size_t>(i)]; }
  static std::string NotFound(const std::string& name) {
    return braintest::Tagged(
        "Brain", "Your requested Condition Group Name [" + name + "] was not found. Case sensitive. No actions taken.");
  }
  Agent agent;
};

TEST_F(BrainGroupsTest, DisableAndEnableActOnEveryGroupOfTheName) {
  agent.brain->DisableConditionGroup("Attack");
  EXPECT_TRUE(Group(0).DisableThisGroup);
  EXPECT_TRUE(Group(1).DisableThisGroup);
  EXPECT_FALSE(Group(2).DisableThisGroup);
  agent.brain->EnableConditionGroup("Attack");
  EXPECT_FALSE(Group(0).DisableThisGroup);
  EXPECT_FALSE(Group(1).DisableThisGroup);
  EXPECT_EQ(LogCount("was not found"), 0);
}

TEST_F(BrainGroupsTest, UnknownOrMiscasedNameChangesNothingAndSaysSo) {
  // Differs from an existing name only in its first letter's case, so a match that ignored case
  // would disable two groups.
  agent.brain->DisableConditionGroup("attack");
  agent.brain->SetConditionGroupMoveToVector3("Flee", {1, 2, 3});
  // Every group is checked for its defaults, since a failed lookup must not fall back to some
  // other group.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Group(i).DisableThisGroup);
    EXPECT_EQ(Group(i).moveToActions.specificPosition, platform::Vec3::zero);
  }
  EXPECT_EQ(braintest::ExactLines(NotFound("attack")), 1) << AllLogs();
  EXPECT_EQ(braintest::ExactLines(NotFound("Flee")), 1);
}

TEST_F(BrainGroupsTest, SettersWriteIntoEveryGroupOfTheName) {
  platform::GameObject* post = Make("Post");
  agent.brain->SetConditionGroupMoveToObject("Attack", post);
  // The object and the vector are separate fields. Setting the vector does not clear the object
  // set just before, so both are expected below.
  agent.brain->SetConditionGroupMoveToVector3("Attack", {1, 0, 2});
  agent.brain->SetConditionGroupRotateToVector3("Attack", {3, 0, 4});
  agent.brain->SetConditionGroupPrintToConsole("Attack", true);
  for (int i : {0, 1}) {
    EXPECT_EQ(Group(i).moveToActions.moveToThisObject.get(), post);
    EXPECT_EQ(Group(i).moveToActions.specificPosition, platform::Vector3(1, 0, 2));
    EXPECT_EQ(Group(i).rotationActions.rotateTowardsThisVector, platform::Vector3(3, 0, 4));
    EXPECT_TRUE(Group(i).showConsoleMessage.doPrintToConsole);
  }
  EXPECT_FALSE(Group(2).moveToActions.moveToThisObject);
  EXPECT_FALSE(Group(2).showConsoleMessage.doPrintToConsole);
}

TEST_F(BrainGroupsTest, AllGroupSwitchesAndBlankGroup) {
  agent.brain->DisableAllConditionGroups();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Group(i).DisableThisGroup);
  agent.brain->EnableAllConditionGroups();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Group(i).DisableThisGroup);
  // The new group is appended, taking the count from three to four, and the returned reference
  // lets the caller fill it in.
  AIActions& blank = agent.brain->AddBlankAction();
  EXPECT_EQ(agent.brain->aiActions.size(), 4u);
  EXPECT_TRUE(blank.Name.empty());
  EXPECT_FALSE(blank.CheckEachTick || blank.CheckOnce || blank.InitialAction || blank.DisableThisGroup);
  EXPECT_EQ(blank.targetingConditions.rangeMode, vandrel::TargetRangeMode::DoNotCheck);
  EXPECT_EQ(blank.signalConditions.checkNoise, vandrel::CheckNoise::DoNotCheck);
  // A chance of 0 does not keep a group from acting: the ping groups of the tests above are blank
  // groups with this value and act on every run.
  EXPECT_EQ(blank.chanceOfAction.chance, 0);
}

class BrainLabelTest : public testsupport::EngineTest {};

TEST_F(BrainLabelTest, SingleAndMultiLabelModes) {
  Agent a = MakeAgent("Grunt");
  // An empty list does not switch to multi-label mode. In the list that follows the empty string
  // counts as a line, so three are stored.
  a.brain->ShowMultiLabels({});
  EXPECT_FALSE(a.brain->MultiLabelMode());
  a.brain->ShowMultiLabels({"A", "", "C"});
  EXPECT_TRUE(a.brain->MultiLabelMode());
  EXPECT_EQ(a.brain->LabelLines().size(), 3u);
  // Showing a single label also leaves multi-label mode, so the two displays do not overlap.
  a.brain->ShowLabel("x");
  EXPECT_FALSE(a.brain->MultiLabelMode());
  EXPECT_EQ(a.brain->LabelText(), "x");
  a.brain->HideLabel();
  EXPECT_EQ(a.brain->LabelText(), "");
  a.brain->SetLabel("y");
  EXPECT_EQ(a.brain->LabelText(), "y");
}

class BrainOverlayTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::GameObject* cam = Make("Camera", {0, 1, -10});
    // The tag has to be set before the delayed start, as that is when the main camera is looked
    // up.
    cam->tag = "MainCamera";
    camera = cam->AddComponent<platform::Camera>();
    agent = MakeAgent("Grunt");
    Seconds(0.2f);  // the delayed start takes the main camera and adds the trigger capsule
  }
  std::vector<platform::GUIDrawn> Labels() const {
    std::vector<platform::GUIDrawn> out;
    // The record holds other kinds of drawing besides labels, so only labels are kept, in drawing
    // order.
    for (const platform::GUIDrawn& d : platform::GUI::Drawn())
      if (d.kind == "label") out.push_back(d);
    return out;
  }
  platform::Camera* camera = nullptr;
  Agent agent;
};

TEST_F(BrainOverlayTest, LinesStackTwentyPixelsApartAndEmptyLinesKeepTheirPlace) {
  agent.brain->ShowMultiLabels({"A", "", "C"});
  Frames(1);
  std::vector<platform::GUIDrawn> drawn = Labels();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "A");
  EXPECT_EQ(drawn[1].text, "C");
  // "A" and "C" are two places apart, 2 * 20 = 40 pixels, because the empty line between them
  // takes up its place without being drawn. The first line has the larger y.
  EXPECT_FLOAT_EQ(drawn[0].rect.y - drawn[1].rect.y, 40.0f);
  EXPECT_EQ(drawn[0].color, platform::Color(0, 1, 0, 1));
  // Centred on the agent, which the camera looks straight at.
  const platform::Vector3 screen =
      camera->WorldToScreenPoint(agent.go->transform().position() + platform::Vector3(0, 1.0f, 0));
  EXPECT_NEAR(drawn[0].rect.x + drawn[0].rect.width / 2.0f, screen.x, 0.5f);
}

TEST_F(BrainOverlayTest, SingleLabelSitsOnTheAnchorAndFarAgentsDrawNothing) {
  agent.brain->ShowLabel("Hunting");
  Frames(1);
  std::vector<platform::GUIDrawn> drawn = Labels();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Hunting");
  // The camera stands at z = -10, so the agent is now about 55 units away. Back at the origin it
  // is 10 units away, well in range, and only the hidden label explains the empty result there.
  agent.go->transform().SetPosition({0, 0, 45});  // beyond 40 units from the camera
  Frames(1);
  EXPECT_TRUE(Labels().empty());
  agent.go->transform().SetPosition({0, 0, 0});
  agent.brain->HideLabel();
  Frames(1);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(BrainOverlayTest, NothingIsDrawnForAPointBehindTheCamera) {
  agent.brain->ShowLabel("Hunting");
  // The distance is still 10 units, so the range limit cannot be what hides the label. A
  // perspective projection also yields screen coordinates for points behind the camera, which is
  // why depth needs its own check.
  camera->transform().SetPosition({0, 1, 10});  // the agent is now 10 units behind it
  Frames(1);
  EXPECT_TRUE(Labels().empty());
}

}  // namespace
