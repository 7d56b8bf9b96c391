/*
 * Drives a culling component by moving the main camera and letting its two-second check pass, then
 * reads what was switched. One half of the component culls the agent, meaning six modules, the
 * brain's pause flag and the animator; the other hides renderers and stops the animator. The
 * fixture builds the scene with both halves off, so a test sets its flags first, then calls Begin,
 * then alternates PlaceCamera and NextCheck. Much of the testing is about coming back into range:
 * only what culling itself switched off may be switched on again.
 */
#include "agents/core/culling_system.h"

#include <string>

#include "agents/combat/health.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tests/agents/core/agent_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Renderer;
using platform::Vector3;
using vandrel::CullingSystem;

// An agent at the origin with a culling component, and a main camera placed along +z.
class CullingTest : public testsupport::EngineTest {
 protected:
  // No frame runs here, so the component has not started when the test body begins. That leaves
  // each test room to set the flags and ranges that must be in place at start.
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* cameraObject = Make("Main Camera", {0, 0, 10});
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<platform::Camera>();
    agent = coretest::AddAgent(Make("agent"));
    culling = agent.object->AddComponent<CullingSystem>();
  }

  // Runs the first frame (the component's start) and moves between two checks, so that each
  // NextCheck passes exactly one.
  void Begin() {
    Frames(1);
    Seconds(0.1f);
  }
  void PlaceCamera(float distance) { camera->transform().SetPosition({0, 0, distance}); }
  // Runs past the next 2-second check.
  void NextCheck() { Seconds(2.0f); }
  // AgentCulled and AgentOn are not opposites: with five modules on, or a pause flag that
  // disagrees with the modules, both are false. Tests that check the two together therefore catch
  // a half-switched agent.
  bool AgentCulled() const { return agent.EnabledSwitchedCount() == 0 && agent.brain->pause; }
  bool AgentOn() const { return agent.EnabledSwitchedCount() == 6 && !agent.brain->pause; }

  platform::Camera* camera = nullptr;
  coretest::Agent agent;
  CullingSystem* culling = nullptr;
};

TEST_F(CullingTest, AgentIsCulledOnlyBeyondTheRangeBySquaredDistance) {
  culling->disableAgentAtDistance = true;
  Begin();
  // The range is left at its default, which the steps pin at 50. Squared, 50 gives 2500 and stays
  // in range, while 50.01 gives about 2501 and is beyond. The agent sits at the origin and the
  // camera on the z axis, so the camera's z is the distance.
  struct Case {
    float distance;
    bool culled;
  } steps[] = {
      {50.0f, false},                  // exactly on the range keeps the agent
      {50.01f, true},                  // just beyond culls it
      {60.0f, true},  {50.0f, false},  // exactly on the range restores it
      {50.01f, true}, {3.0f, false},
  };
  // The steps are one continuous run on the same agent, each starting from the state the last one
  // left, so their order matters: 50 is tried both on a running agent and on a culled one.
  for (const Case& c : steps) {
    SCOPED_TRACE(c.distance);
    PlaceCamera(c.distance);
    NextCheck();
    EXPECT_EQ(AgentCulled(), c.culled);
    EXPECT_EQ(AgentOn(), !c.culled);
    EXPECT_EQ(agent.animator->enabled(), !c.culled);
  }
  // The brain is held by its pause flag and the wander module is not one of the six, so both
  // components are expected to be enabled still.
  EXPECT_TRUE(agent.brain->enabled());
  EXPECT_TRUE(agent.wander->enabled());
}

TEST_F(CullingTest, StateChangesOnlyAtTheTwoSecondCheck) {
  culling->disableAgentAtDistance = true;
  Begin();
  PlaceCamera(80);
  // Begin leaves the clock about 0.1 s past the start. Adding 1.7 gives 1.8, before the check at
  // 2; adding 0.4 gives 2.2, after it. The second round reaches 3.9 and then 4.3, on either side
  // of the check at 4.
  Seconds(1.7f);
  EXPECT_TRUE(AgentOn());
  Seconds(0.4f);
  EXPECT_TRUE(AgentCulled());
  PlaceCamera(10);
  Seconds(1.7f);
  EXPECT_TRUE(AgentCulled());
  Seconds(0.4f);
  EXPECT_TRUE(AgentOn());
}

// The flags decide at start whether a check is scheduled. Turning them on after Begin changes
// nothing, even with the camera at 500 for five seconds.
TEST_F(CullingTest, NothingIsScheduledWhenBothFlagsAreOffAtStart) {
  Begin();
  culling->disableAgentAtDistance = true;
  culling->disableRenderersAtDistance = true;
  PlaceCamera(500);
  Seconds(5);
  EXPECT_FALSE(culling->IsInvoking("C"));
  EXPECT_TRUE(AgentOn());
}

TEST_F(CullingTest, WithoutAnEnabledMainCameraTheCheckDoesNothing) {
  culling->disableAgentAtDistance = true;
  Begin();
  PlaceCamera(500);
  camera->SetEnabled(false);
  NextCheck();
  EXPECT_TRUE(AgentOn());
  // The tag is removed before the camera is enabled again, so at no check is there a camera both
  // enabled and tagged. The last step restores the tag and shows that the schedule outlived the
  // checks that did nothing.
  camera->gameObject().tag = "Untagged";
  camera->SetEnabled(true);
  NextCheck();
  EXPECT_TRUE(AgentOn());
  camera->gameObject().tag = "MainCamera";
  NextCheck();
  EXPECT_TRUE(AgentCulled());
}

TEST_F(CullingTest, DisablingTheComponentStopsCullingForGood) {
  culling->disableAgentAtDistance = true;
  Begin();
  PlaceCamera(500);
  NextCheck();
  ASSERT_TRUE(AgentCulled());
  // Disabling ends the repeating check and enabling does not start it again. Six seconds would
  // hold three checks, yet the agent stays culled with the camera 1 away.
  culling->SetEnabled(false);
  culling->SetEnabled(true);
  PlaceCamera(1);
  Seconds(6);
  EXPECT_TRUE(AgentCulled()) << "left as it was";
}

TEST_F(CullingTest, WithoutACacheAgentCullingDoesNothing) {
  // This object gets a culling component but no performance cache, so there are no switches to
  // use, and the animator is left alone as well.
  GameObject* bare = Make("bare");
  auto* culler = bare->AddComponent<CullingSystem>();
  auto* health = bare->AddComponent<vandrel::Health>();
  auto* animator = bare->AddComponent<platform::Animator>();
  culler->disableAgentAtDistance = true;
  Begin();
  PlaceCamera(500);
  Seconds(5);
  EXPECT_TRUE(health->enabled());
  EXPECT_TRUE(animator->enabled());
}

// What the agent had off before it was culled stays off when it comes back.
TEST_F(CullingTest, RestoresOnlyWhatCullingSwitchedOff) {
  culling->disableAgentAtDistance = true;
  Begin();
  struct Case {
    const char* what;
    // before puts the agent into a state prior to culling; check reads it after a full trip out of
    // range and back.
    void (*before)(coretest::Agent&);
    void (*check)(const coretest::Agent&);
  } cases[] = {
      {"paused", [](coretest::Agent& a) { a.brain->pause = true; },
       [](const coretest::Agent& a) {
         // The pause was there before culling, so it survives the return while the six modules
         // come back.
         EXPECT_TRUE(a.brain->pause);
         EXPECT_EQ(a.EnabledSwitchedCount(), 6);
       }},
      {"frozen", [](coretest::Agent& a) { a.brain->Freeze(); },
       [](const coretest::Agent& a) {
         // Freezing had already switched off the modules and the animator, so culling finds
         // nothing of its own to restore.
         EXPECT_TRUE(a.brain->pause);
         EXPECT_EQ(a.EnabledSwitchedCount(), 0);
         EXPECT_FALSE(a.animator->enabled());
       }},
      {"frozen, animation running", [](coretest::Agent& a) { a.brain->FreezeAIOnly(); },
       [](const coretest::Agent& a) {
         EXPECT_TRUE(a.brain->pause);
         EXPECT_EQ(a.EnabledSwitchedCount(), 0);
         EXPECT_TRUE(a.animator->enabled());
       }},
      {"one module off", [](coretest::Agent& a) { a.aware->SetEnabled(false); },
       [](const coretest::Agent& a) {
         EXPECT_FALSE(a.brain->pause);
         EXPECT_FALSE(a.aware->enabled());
         EXPECT_EQ(a.EnabledSwitchedCount(), 5);
       }},
      {"dead", [](coretest::Agent& a) { a.health->Kill(); },
       [](const coretest::Agent& a) {
         EXPECT_FALSE(a.health->alive);
         EXPECT_FALSE(a.health->enabled()) << "re-enabling would run the death sequence again";
         EXPECT_EQ(a.EnabledSwitchedCount(), 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before(agent);
    PlaceCamera(500);
    NextCheck();
    ASSERT_TRUE(AgentCulled());
    PlaceCamera(5);
    NextCheck();
    c.check(agent);
    // Back to a running agent for the next case.
    agent.brain->Unfreeze();
    // Both calls run after every case, whichever it was. The dead case expects five modules on
    // with only health off, so the awareness module disabled by the case before it must be back on
    // by then.
    agent.health->Revive();
  }
}

class RendererCullingTest : public CullingTest {
 protected:
  void SetUp() override {
    CullingTest::SetUp();
    culling->disableRenderersAtDistance = true;
    own = agent.object->AddComponent<Renderer>();
    GameObject* child = Make("child");
    child->transform().SetParent(&agent.object->transform());
    childRenderer = child->AddComponent<Renderer>();
    GameObject* hiddenChild = Make("hidden child");
    hiddenChild->transform().SetParent(&agent.object->transform());
    offOnPurpose = hiddenChild->AddComponent<Renderer>();
    offOnPurpose->SetEnabled(false);
    GameObject* inactiveChild = Make("inactive child");
    inactiveChild->transform().SetParent(&agent.object->transform());
    onInactiveChild = inactiveChild->AddComponent<Renderer>();
    // Only the object is made inactive. The renderer's own enabled flag stays true, which lets the
    // test tell a renderer that was skipped from one that was hidden.
    inactiveChild->SetActive(false);
  }

  Renderer* own = nullptr;
  Renderer* childRenderer = nullptr;
  Renderer* offOnPurpose = nullptr;
  Renderer* onInactiveChild = nullptr;
};

TEST_F(RendererCullingTest, HidesBeyondTheRangeAndShowsOnlyWhatItHid) {
  Begin();
  PlaceCamera(50.01f);
  NextCheck();
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(childRenderer->enabled());
  EXPECT_TRUE(onInactiveChild->enabled()) << "renderers of inactive children are not collected";
  EXPECT_FALSE(agent.animator->enabled());
  EXPECT_TRUE(AgentOn()) << "the agent half is off";

  // Added while hidden: not the hide's to show.
  GameObject* late = Make("late");
  late->transform().SetParent(&agent.object->transform());
  auto* lateRenderer = late->AddComponent<Renderer>();
  // A show that enabled every renderer it found under the agent would wrongly turn this one on.
  lateRenderer->SetEnabled(false);

  // Cleared so that the counts below cover only what the return into range writes.
  platform::Debug::ClearLines();
  PlaceCamera(50.0f);
  NextCheck();
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(childRenderer->enabled());
  EXPECT_FALSE(offOnPurpose->enabled()) << "hidden on purpose before culling";
  EXPECT_FALSE(lateRenderer->enabled());
  EXPECT_TRUE(agent.animator->enabled());
  // A plain line, without the framework's prefix.
  int exact = 0;
  // LogCount also matches a line that merely contains the text, so a prefixed line would pass it.
  // Comparing whole lines proves that the one line is bare.
  for (const auto& line : platform::Debug::Lines()) exact += line.text == "showing renders" ? 1 : 0;
  EXPECT_EQ(exact, 1);
  EXPECT_EQ(LogCount("showing renders"), 1) << AllLogs();
}

TEST_F(RendererCullingTest, ShowingLeavesAnAnimatorStoppedByOthersStopped) {
  Begin();
  // Stopped before the hide, so the hide must notice that the animator was already off and the
  // show must leave it off.
  agent.animator->SetEnabled(false);
  PlaceCamera(80);
  NextCheck();
  PlaceCamera(5);
  NextCheck();
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(agent.animator->enabled());
}

TEST_F(RendererCullingTest, BothHalvesShareTheAnimatorAndTheLastToActWins) {
  culling->disableAgentAtDistance = true;
  culling->agentCullingRange = 30;
  // At 70 both halves act. At 40 the camera is within 60 but beyond 30, so the renderer half shows
  // and restarts the animator while the agent half, whose state has not changed, does not stop it
  // again. At 10 both are back.
  culling->renderCullingRange = 60;
  Begin();
  PlaceCamera(70);  // beyond both
  NextCheck();
  EXPECT_TRUE(AgentCulled());
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(agent.animator->enabled());
  PlaceCamera(40);  // renderers back, agent still culled
  NextCheck();
  EXPECT_TRUE(AgentCulled());
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(agent.animator->enabled());
  PlaceCamera(10);
  NextCheck();
  EXPECT_TRUE(AgentOn());
  EXPECT_TRUE(agent.animator->enabled());
}

}  // namespace
