/*
 * Checks that activating a stance by name switches the animator bools, resizes the capsule and
 * changes the movement top speed. Build assembles an inactive agent with three stance records, a
 * test adjusts them, and Start activates the agent and waits until the movement controller has
 * saved its speed. Settings that act at the first run must therefore be made between Build and
 * Start. Stances are then switched by direct calls, by the initial stance setting or by the brain;
 * the last test uses a bare object instead of the fixture's agent.
 */
#include "agents/motion/stance_manager.h"

#include <gtest/gtest.h>

#include "agents/brain/brain.h"
#include "agents/core/performance_cache.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/target_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/capsule_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::AnimatorControllerParameterType;
using vandrel::StanceManager;

class StanceManagerTest : public testsupport::EngineTest {
 protected:
  void Build() {
    agent = testsupport::MakeCapsuleAgent("Agent", {0, 0, 0});
    // Held inactive while the components are added, so that nothing starts with a half-filled
    // stance list.
    agent.object->SetActive(false);
    agent.object->AddComponent<vandrel::PerformanceCache>();
    move = agent.object->AddComponent<vandrel::MovementController>();
    animator = agent.object->AddComponent<platform::Animator>();
    for (const char* p : {"Standing", "Crouching", "Aiming"})
      animator->AddParameter(p, AnimatorControllerParameterType::Bool);
    stances = agent.object->AddComponent<StanceManager>();
    StanceManager::Stance stand;
    stand.name = "Stand";
    stand.animBoolName = "Standing";
    stand.changeColliderSettings = true;
    stand.colliderHeight = 2.0f;
    stand.colliderRadius = 0.5f;
    stand.colliderCenter = {0, 1, 0};
    // The three records cover different paths: Stand sets the capsule and reverts the speed,
    // Crouch sets the capsule and a new speed, and Aim touches neither and leaves the other bools
    // alone.
    stand.revertMoveSpeed = true;
    StanceManager::Stance crouch;
    crouch.name = "Crouch";
    crouch.animBoolName = "Crouching";
    crouch.changeColliderSettings = true;
    crouch.colliderHeight = 1.2f;
    crouch.colliderRadius = 0.45f;
    crouch.colliderCenter = {0, 0.6f, 0};
    crouch.changeSpeed = true;
    crouch.newMaxSpeed = 0.8f;
    StanceManager::Stance aim;
    aim.name = "Aim";
    aim.animBoolName = "Aiming";
    aim.keepOtherBoolsEnabled = true;
    stances->stances = {stand, crouch, aim};
  }
  void Start() {
    agent.object->SetActive(true);
    Seconds(0.2f);  // past the movement controller's delayed start, which saves the top speed
  }
  bool Bool(const char* name) const { return animator->GetBool(name); }

  testsupport::CapsuleAgent agent;
  vandrel::MovementController* move = nullptr;
  platform::Animator* animator = nullptr;
  StanceManager* stances = nullptr;
};

TEST_F(StanceManagerTest, StancesSwitchBoolsCapsuleAndSpeed) {
  Build();
  Start();
  stances->ActivateStance("Crouch");
  EXPECT_TRUE(Bool("Crouching"));
  EXPECT_FALSE(Bool("Standing"));
  EXPECT_FLOAT_EQ(agent.capsule->height, 1.2f);
  EXPECT_FLOAT_EQ(agent.capsule->radius, 0.45f);
  EXPECT_FLOAT_EQ(agent.capsule->center.y, 0.6f);
  EXPECT_FLOAT_EQ(move->topSpeed, 0.8f);

  // A stance that keeps the others' bools leaves the crouch bool on and the speed as it was.
  stances->ActivateStance("Aim");
  EXPECT_TRUE(Bool("Aiming"));
  EXPECT_TRUE(Bool("Crouching"));
  EXPECT_FLOAT_EQ(move->topSpeed, 0.8f);

  // Has to clear two bools, since Aim left Crouching on. Build never writes a top speed, so the
  // 2.0 expected below is the one the movement controller saved at its start, not a value from the
  // Stand record.
  stances->ActivateStance("Stand");
  EXPECT_TRUE(Bool("Standing"));
  EXPECT_FALSE(Bool("Crouching"));
  EXPECT_FALSE(Bool("Aiming"));
  EXPECT_FLOAT_EQ(agent.capsule->height, 2.0f);
  EXPECT_FLOAT_EQ(move->topSpeed, 2.0f) << "the revert goes back to the saved top speed";
  EXPECT_EQ(stances->currentStanceName(), "Stand");
}

TEST_F(StanceManagerTest, TheCurrentStanceAgainOnlyReappliesItsBools) {
  Build();
  Start();
  stances->ActivateStance("Crouch");
  // Height, speed and a bool are put out of step with Crouch (1.7 against 1.2, 1.5 against 0.8,
  // Standing on). Asking for Crouch again may correct only the bool, so changes made from outside
  // to capsule and speed survive.
  agent.capsule->height = 1.7f;
  move->SetNewTopSpeed(1.5f);
  animator->SetBool("Standing", true);
  stances->ActivateStance("Crouch");
  EXPECT_FALSE(Bool("Standing"));
  EXPECT_FLOAT_EQ(agent.capsule->height, 1.7f);
  EXPECT_FLOAT_EQ(move->topSpeed, 1.5f);
}

TEST_F(StanceManagerTest, UnknownAndEmptyNamesDoNothingAndEmptyBoolsAreNotWritten) {
  Build();
  stances->stances.push_back({});  // a blank record: no name, no bool
  // Index 1 is Build's Crouch. The copy differs only in its height, so 1.2 or 0.3 on the capsule
  // tells which record was used.
  stances->stances.push_back(stances->stances[1]);
  stances->stances.back().colliderHeight = 0.3f;  // a second "Crouch": never used
  Start();
  stances->ActivateStance("Crouch");
  EXPECT_FLOAT_EQ(agent.capsule->height, 1.2f) << "the first of two equal names wins";
  stances->ActivateStance("Prone");
  // The blank record has this very name, so a plain name search would find it; the request must
  // still leave Crouch current.
  stances->ActivateStance("");
  EXPECT_EQ(stances->currentStanceName(), "Crouch");
  EXPECT_TRUE(Bool("Crouching"));
  EXPECT_EQ(LogCount("parameter ''"), 0) << "no write of an empty parameter name: " << AllLogs();
}

TEST_F(StanceManagerTest, AnInitialStanceActsAtTheFirstRun) {
  Build();
  // Set before Start because the initial stance is read at the first run; no ActivateStance call
  // follows in this test.
  stances->setInitial = true;
  stances->initialStanceName = "Crouch";
  Start();
  EXPECT_TRUE(Bool("Crouching"));
  EXPECT_FLOAT_EQ(move->topSpeed, 0.8f);
  EXPECT_FLOAT_EQ(agent.capsule->height, 1.2f);
}

TEST_F(StanceManagerTest, ConditionGroupsActivateStancesThroughTheBrain) {
  Build();
  auto* brain = agent.object->AddComponent<vandrel::Brain>();
  agent.object->AddComponent<vandrel::TargetController>()->useCustomTargetCode = true;
  vandrel::AIActions& g = brain->AddBlankAction();
  g.Name = "Duck";
  // The group gets a stance but no condition here, and the test never calls ActivateStance itself,
  // so the change to Crouch has to come through the brain.
  g.stance.doActivateStance = true;
  g.stance.stanceName = "Crouch";
  Start();
  Seconds(4.0f);
  EXPECT_EQ(stances->currentStanceName(), "Crouch");
  EXPECT_TRUE(Bool("Crouching"));
}

TEST_F(StanceManagerTest, AnAgentWithoutCapsuleOrMovementStillSwitchesBools) {
  platform::GameObject* go = Make("Bare");
  go->AddComponent<vandrel::PerformanceCache>();
  auto* anim = go->AddComponent<platform::Animator>();
  anim->AddParameter("Crouching", AnimatorControllerParameterType::Bool);
  auto* s = go->AddComponent<StanceManager>();
  StanceManager::Stance crouch;
  crouch.name = "Crouch";
  crouch.animBoolName = "Crouching";
  // Every capsule and speed option is turned on although the object has neither a capsule nor a
  // movement controller. Each option thus meets its missing module, and the bool must still be
  // written.
  crouch.changeColliderSettings = true;
  crouch.changeSpeed = true;
  crouch.revertMoveSpeed = true;
  crouch.multiplySpeed = true;
  s->stances = {crouch};
  Frames(1);
  s->ActivateStance("Crouch");
  EXPECT_TRUE(anim->GetBool("Crouching"));
}

}  // namespace
