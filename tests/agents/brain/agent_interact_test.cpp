/*
 * Drives AgentInteract through simulated time and checks what arrives at both ends of a contact.
 * Interactor builds the agent with message and effect names that can be told apart, Thing puts a
 * tagged box in the scene, and a Receiver on each logs messages in order of arrival. The ray tests
 * wait out a one-second beat, while the radial test moves a body into a trigger sphere. Interactor
 * leaves the agent inactive, so a test can set rules and scene first and then activate it.
 */
#include "agents/brain/agent_interact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"
#include "tests/agents/brain/backup_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using backuptest::Agent;
using backuptest::MakeAgent;
using vandrel::AgentInteract;

// Records the interaction messages that reach its object.
class Receiver : public platform::Behaviour {
 public:
  std::vector<std::string> heard;  // message name, and the object it carried for "Met"/"RuleMet"
  // Messages arrive by name, so a method left out of this table would not be heard, whatever its
  // C++ name.
  void BindCalls(platform::CallTable& table) override {
    Behaviour::BindCalls(table);
    table.Bind("Met", &Receiver::Met);
    table.Bind("RuleMet", &Receiver::RuleMet);
    table.Bind("Touched", &Receiver::Touched);
    table.Bind("RuleTouched", &Receiver::RuleTouched);
  }
  void Met(platform::GameObject* o) { heard.push_back("Met " + (o ? o->name : std::string("none"))); }
  void RuleMet(platform::GameObject* o) { heard.push_back("RuleMet " + (o ? o->name : std::string("none"))); }
  void Touched() { heard.push_back("Touched"); }
  void RuleTouched() { heard.push_back("RuleTouched"); }
};

class AgentInteractTest : public testsupport::EngineTest {
 protected:
  // An agent at the origin facing +z, with brain, health and effects, and a receiver of its own.
  Agent Interactor(AgentInteract::InteractMode mode) {
    Agent a = MakeAgent("Agent", {0, 0, 0}, "Blue", {.brain = true, .health = true, .effects = true});
    // Greet lands at index 0 and RuleGreet at index 1, so lastEffectIndex tells which of the two
    // played last.
    a.effects->AddBlankEffect();
    a.effects->effects[0].name = "Greet";
    a.effects->AddBlankEffect();
    a.effects->effects[1].name = "RuleGreet";
    self = a.go->AddComponent<Receiver>();
    interact = a.go->AddComponent<AgentInteract>();
    interact->interactMode = mode;
    interact->sendMessageFunction = "Met";
    interact->sendMessageObject = "Touched";
    interact->effectName = "Greet";
    return a;
  }
  // The box is 1 unit deep, so its near face lies half a unit closer than centre.z: a centre at
  // 2.5 gives a face at 2.
  Receiver* Thing(const std::string& name, platform::Vector3 centre, const std::string& tag = "Untagged") {
    platform::GameObject* go = testsupport::MakeBox(centre, {1, 2, 1}, name);
    go->tag = tag;
    return go->AddComponent<Receiver>();
  }
  Receiver* self = nullptr;
  AgentInteract* interact = nullptr;
};

TEST_F(AgentInteractTest, ForwardRayFindsWhatIsWithinReachEverySecond) {
  Agent a = Interactor(AgentInteract::InteractMode::ForwardDetect);
  Receiver* wall = Thing("Wall", {0, 1, 2.5f});  // its face 2 units ahead
  a.go->SetActive(true);
  // The first ray comes about one second after activation, not at once.
  Seconds(0.9f);
  EXPECT_FALSE(interact->lastHitObject);
  // 3.1 seconds in total cover the rays at about 1, 2 and 3 seconds, hence three messages on each
  // side.
  Seconds(2.2f);
  ASSERT_TRUE(interact->lastHitObject);
  EXPECT_EQ(&interact->lastHitObject->gameObject(), &wall->gameObject());
  EXPECT_EQ(self->heard, (std::vector<std::string>{"Met Wall", "Met Wall", "Met Wall"}));
  EXPECT_EQ(wall->heard, (std::vector<std::string>{"Touched", "Touched", "Touched"}));
  EXPECT_EQ(a.effects->lastEffectIndex, 0);

  wall->transform().SetPosition({0, 1, 4.5f});  // now 4 units ahead: out of reach, the last hit stays
  Seconds(2.0f);
  EXPECT_EQ(self->heard.size(), 3u);
  EXPECT_TRUE(interact->lastHitObject);
}

TEST_F(AgentInteractTest, RulesAcceptOnlyTheirTagsAndRunBeforeTheGeneralSteps) {
  Agent a = Interactor(AgentInteract::InteractMode::ForwardDetect);
  // The fields in order: accepted tag, message to the agent, message to the object found, effect.
  interact->customFunctionRules = {{"Door", "RuleMet", "RuleTouched", "RuleGreet"}};
  Receiver* crate = Thing("Crate", {0, 1, 2.0f}, "Crate");
  a.go->SetActive(true);
  Seconds(1.1f);
  EXPECT_FALSE(interact->lastHitObject) << "a tag without a rule is ignored";
  EXPECT_TRUE(self->heard.empty());

  // Destroyed at once, so the crate no longer stands in the ray when the door takes the same
  // place.
  platform::Object::DestroyImmediate(&crate->gameObject());
  Receiver* door = Thing("Door", {0, 1, 2.0f}, "Door");
  Seconds(1.0f);
  EXPECT_EQ(self->heard, (std::vector<std::string>{"RuleMet Door", "Met Door"}));
  EXPECT_EQ(door->heard, (std::vector<std::string>{"RuleTouched", "Touched"}));
  EXPECT_EQ(a.effects->lastEffectIndex, 0) << "the rule's effect, then the general one";
}

TEST_F(AgentInteractTest, ADeadOrPausedAgentForgetsAndDetectsNothing) {
  Agent a = Interactor(AgentInteract::InteractMode::ForwardDetect);
  Thing("Wall", {0, 1, 2.0f});
  a.go->SetActive(true);
  Seconds(1.1f);
  ASSERT_TRUE(interact->lastHitObject);
  a.health->alive = false;
  // A full beat passes while the agent is dead: the old hit is dropped, and the wall, still in
  // reach, adds no message.
  Seconds(1.0f);
  EXPECT_FALSE(interact->lastHitObject);
  EXPECT_EQ(self->heard.size(), 1u);
  a.health->alive = true;
  a.brain->pause = true;
  Seconds(1.0f);
  EXPECT_FALSE(interact->lastHitObject);
  EXPECT_EQ(self->heard.size(), 1u);
}

TEST_F(AgentInteractTest, RadialSphereHandlesContactsOfALivingRunningAgent) {
  Agent a = Interactor(AgentInteract::InteractMode::RadialDetect);
  a.go->SetActive(true);
  Frames(1);
  // The test adds no sphere itself; the one found here comes from the component's first run.
  auto spheres = a.go->GetComponents<platform::SphereCollider>();
  ASSERT_EQ(spheres.size(), 1u);
  EXPECT_TRUE(spheres[0]->isTrigger);
  EXPECT_FLOAT_EQ(spheres[0]->radius, 3.0f);

  // At x = 8 the box reaches in to 7.5, well outside the radius of 3; at x = 2 it overlaps the
  // sphere.
  Receiver* visitor = Thing("Visitor", {8, 1, 0});
  testsupport::AddFloatingBody(&visitor->gameObject());
  Frames(2);
  visitor->transform().SetPosition({2, 1, 0});
  Frames(3);
  EXPECT_EQ(self->heard, (std::vector<std::string>{"Met Visitor"}));
  EXPECT_EQ(visitor->heard, (std::vector<std::string>{"Touched"}));
  EXPECT_FALSE(interact->IsInvoking("UpdateForwardDetect"));

  // A paused agent ignores what comes near.
  a.brain->pause = true;
  // Moving out and back in makes a new contact; a visitor that stayed inside would not show that
  // the pause is respected.
  visitor->transform().SetPosition({8, 1, 0});
  Frames(3);
  visitor->transform().SetPosition({2, 1, 0});
  Frames(3);
  EXPECT_EQ(self->heard.size(), 1u);
}

TEST_F(AgentInteractTest, AnAgentWithoutBrainInteractsAndTheModeIsReadAtEnable) {
  platform::GameObject* go = testsupport::MakeCapsuleAgent("Bare", {0, 0, 0}).object;
  auto* receiver = go->AddComponent<Receiver>();
  auto* bare = go->AddComponent<AgentInteract>();
  // interactMode keeps its default, which the wall's message shows to be the ray mode.
  bare->sendMessageFunction = "Met";
  Thing("Wall", {0, 1, 2.0f});
  Seconds(1.1f);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Met Wall"}));
  Seconds(1.0f);
  EXPECT_EQ(receiver->heard.size(), 2u) << platform::Time::time << AllLogs();

  bare->interactMode = AgentInteract::InteractMode::RadialDetect;  // read again only when enabled
  // A whole beat brings no third message: the ray reports nothing once the mode has changed, even
  // before the component is enabled again.
  Seconds(1.0f);
  EXPECT_EQ(receiver->heard.size(), 2u);
  bare->SetEnabled(false);
  bare->SetEnabled(true);
  Seconds(2.0f);
  EXPECT_EQ(receiver->heard.size(), 2u);
  EXPECT_TRUE(go->GetComponents<platform::SphereCollider>().empty()) << "the sphere is added at the first run only";
}

}  // namespace
