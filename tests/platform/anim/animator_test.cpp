/*
 * Drives an Animator through its parameters, state switches and bone posing, and checks the
 * outcome through getters and the captured log. The fixture's helper supplies one parameter of
 * each type, while states and bones are added by the tests that need them. The bone test pairs the
 * animator with a behaviour that offsets a bone in LateUpdate, so the angle after a frame shows
 * whether the pose was written afresh before the offset.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;
using Type = AnimatorControllerParameterType;

class AnimatorTest : public testsupport::EngineTest {
 protected:
  Animator* MakeAnimator() {
    Animator* a = Make("Soldier")->AddComponent<Animator>();
    a->AddParameter("Speed", Type::Float);
    a->AddParameter("Strafe", Type::Int);
    a->AddParameter("Crouch", Type::Bool);
    a->AddParameter("Hit", Type::Trigger);
    return a;
  }
};

TEST_F(AnimatorTest, ParametersReadBackAndUnknownOrMistypedOnesWarnAndChangeNothing) {
  Animator* a = MakeAnimator();
  a->SetFloat("Speed", 2.5f);
  a->SetInteger("Strafe", -1);
  a->SetBool("Crouch", true);
  a->SetTrigger("Hit");
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(a->GetInteger("Strafe"), -1);
  EXPECT_TRUE(a->GetBool("Crouch"));
  EXPECT_TRUE(a->GetBool("Hit"));
  a->ResetTrigger("Hit");
  EXPECT_FALSE(a->GetBool("Hit"));
  // The valid calls above must log nothing, so the counts below come from the bad calls alone.
  EXPECT_EQ(LogCount("Animator"), 0) << AllLogs();

  a->SetFloat("speed", 9.0f);  // names are case-sensitive
  EXPECT_EQ(LogCount("parameter 'speed' does not exist"), 1) << AllLogs();
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
  a->SetFloat("Crouch", 1.0f);
  EXPECT_EQ(LogCount("parameter 'Crouch' is a Bool, not a Float"), 1) << AllLogs();
  EXPECT_TRUE(a->GetBool("Crouch"));
  EXPECT_FALSE(a->GetBool("Backward"));
  EXPECT_EQ(LogCount("parameter 'Backward' does not exist"), 1);
  EXPECT_FALSE(a->HasParameter("Backward"));
}

TEST_F(AnimatorTest, CrossFadesSwitchWhenTheirShareOfTheTargetLengthHasRun) {
  Animator* a = MakeAnimator();
  a->AddState("Idle", 1.0f);
  a->AddState("Run", 2.0f);
  a->Play("Idle");
  a->CrossFade("Run", 0.25f);  // 0.5 s
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->IsInTransition());
  // The fade lasts 0.25 of Run's 2 s, so 0.4 s is still inside it and 0.6 s is past it.
  Seconds(0.4f);
  EXPECT_EQ(a->currentState(), "Idle");
  Seconds(0.2f);
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_FALSE(a->IsInTransition());
  a->CrossFade("Idle", 0.0f);
  EXPECT_EQ(a->currentState(), "Idle");
  a->Play("Dance");
  EXPECT_EQ(LogCount("state 'Dance' could not be found"), 1);
  EXPECT_EQ(a->currentState(), "Idle");
  // The failed Play of Dance leaves no request, so index 1 is the fade to Run.
  ASSERT_EQ(a->requests().size(), 3u);
  EXPECT_TRUE(a->requests()[1].crossFade);
  EXPECT_FLOAT_EQ(a->requests()[1].normalizedDuration, 0.25f);
}

// Adds a bend to a bone after the animation, as procedural aiming does.
class Bend : public Behaviour {
 public:
  Ref<Transform> bone;
  void LateUpdate() override {
    if (!bone) return;
    Vector3 e = bone->localEulerAngles();
    bone->SetLocalEulerAngles({e.x, e.y + 5.0f, e.z});
  }
};

TEST_F(AnimatorTest, BonesArePosedAgainBeforeLateUpdateSoOffsetsDoNotPileUp) {
  GameObject* body = Make("Body");
  GameObject* spine = Make("Spine");
  spine->transform().SetParent(&body->transform());
  spine->transform().SetLocalEulerAngles({0, 10, 0});
  Animator* a = body->AddComponent<Animator>();
  // Spine already has its 10 degree angle here, and that is the pose later frames restore.
  a->AddBonesInChildren();
  ASSERT_EQ(a->boneCount(), 1);
  body->AddComponent<Bend>()->bone = &spine->transform();

  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    // 10 restored plus 5 from the bend; without the restore the frames would read 15, 20, 25 and
    // so on.
    EXPECT_NEAR(spine->transform().localEulerAngles().y, 15.0f, 1e-3f) << frame;
  }
  // A switched-off animator (ragdoll, culling) leaves the bones alone, and the bend adds up.
  a->SetEnabled(false);
  Frames(2);
  // Starts from the 15 left by the loop and gains 5 in each of two frames.
  EXPECT_NEAR(spine->transform().localEulerAngles().y, 25.0f, 1e-3f);
  a->SetEnabled(true);
  // Replaces the pose being restored, so the next frame gives 40 + 5.
  a->SetBonePose(spine->transform(), Vec3::zero, Quat::Euler(0, 40, 0));
  Frames(1);
  EXPECT_NEAR(spine->transform().localEulerAngles().y, 45.0f, 1e-3f);
  DestroyImmediate(spine);
  Frames(1);  // a driven bone that is gone is skipped
}

}  // namespace
