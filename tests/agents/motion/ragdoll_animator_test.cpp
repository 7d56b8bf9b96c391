/*
 * Drives a ragdoll component through its switches between animated and ragdoll state on a small
 * agent, and checks every part the switch touches. SetUp lays the floor, a test calls BuildAgent
 * with its settings, and one frame then gives the component its first run, where the start mode is
 * applied. After that the tests call Activate and Deactivate or let simulated time pass, and
 * compare the outcome through ExpectAnimated and ExpectRagdoll. The fixture's pointers are the
 * shared state: BuildAgent fills them, and a second call in the same test points them at the new
 * agent.
 */
#include "agents/motion/ragdoll_animator.h"

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Animator;
using platform::BoxCollider;
using platform::CharacterJoint;
using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;
using vandrel::RagdollAnimator;

// Text counted beside a specific warning: a count of 1 for both shows that no second, different
// warning with this tag was logged.
constexpr const char* kRagdollTag = "{WARNING}{Ragdoll Animator} </b></color>";

// An agent standing on a floor: its own box collider, rigidbody and animator, two bones (hips and a
// jointed arm), a trigger blade, and a bone in an inactive child.
class RagdollTest : public testsupport::EngineTest {
 protected:
  struct Bone {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    BoxCollider* collider = nullptr;
  };

  void SetUp() override {
    EngineTest::SetUp();
    GameObject* floor = Make("Floor", {0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  }

  // Builds the agent; the ragdoll component is added last so that `configure` can set it before
  // its first run.
  template <class Configure>
  void BuildAgent(Configure configure, bool withCollider = true, bool withAnimator = true) {
    agent = Make("Agent", {0, 0.5f, 0});  // its unit box rests on the floor
    if (withCollider) ownCollider = agent->AddComponent<BoxCollider>();
    ownBody = agent->AddComponent<Rigidbody>();
    if (withAnimator) animator = agent->AddComponent<Animator>();
    // AddBone offsets are added to the parent's world position: the hips land at y 0.5 + 0.2 = 0.7
    // and the arm at (0.5, 1.0, 0). The pose test relies on the 0.7 when it checks that the hips
    // fell below 0.6.
    hips = AddBone("Hips", agent, {0, 0.2f, 0});
    arm = AddBone("Arm", hips.object, {0.5f, 0.3f, 0});
    joint = arm.object->AddComponent<CharacterJoint>();
    joint->connectedBody = hips.body;
    // The blade's position goes straight to Make, so unlike the bones it is not relative to its
    // parent.
    GameObject* blade = Make("Blade", {0.9f, 1.4f, 0});
    blade->transform().SetParent(&arm.object->transform());
    blade->AddComponent<BoxCollider>()->isTrigger = true;
    bladeTrigger = blade->GetComponent<BoxCollider>();
    spare = AddBone("Spare", agent, {0, 1.8f, 0});
    // Switched off before the ragdoll component is added, with its body explicitly dynamic. If the
    // component took it for a bone, the first switch to animated would make the body kinematic and
    // disable the collider, which the trigger test would notice.
    spare.object->SetActive(false);
    spare.body->isKinematic = false;
    ragdoll = agent->AddComponent<RagdollAnimator>();
    configure(*ragdoll);
  }
  void BuildAgent() {
    BuildAgent([](RagdollAnimator&) {});
  }

  Bone AddBone(const char* name, GameObject* parent, Vector3 offset) {
    Bone bone;
    bone.object = Make(name, parent->transform().position() + offset);
    bone.object->transform().SetParent(&parent->transform());
    bone.collider = bone.object->AddComponent<BoxCollider>();
    bone.collider->size = {0.2f, 0.2f, 0.2f};
    bone.body = bone.object->AddComponent<Rigidbody>();
    return bone;
  }

  // The bones and the agent's own parts are in opposite states: here the bones are kinematic with
  // colliders off, while the agent's own body is dynamic and its collider on. A null animator or
  // own collider is skipped, so a test that builds an agent without one must null the field first.
  void ExpectAnimated() const {
    if (animator) { EXPECT_TRUE(animator->enabled()); }
    for (const Bone* bone : {&hips, &arm}) {
      SCOPED_TRACE(bone->object->name);
      EXPECT_TRUE(bone->body->isKinematic);
      EXPECT_FALSE(bone->body->detectCollisions);
      EXPECT_FALSE(bone->collider->enabled());
    }
    if (ownCollider) { EXPECT_TRUE(ownCollider->enabled()); }
    EXPECT_FALSE(ownBody->isKinematic);
    EXPECT_FALSE(ragdoll->isRagdoll());
  }
  // Exact mirror of ExpectAnimated; a new part handled by the switch needs a check in both.
  void ExpectRagdoll() const {
    if (animator) { EXPECT_FALSE(animator->enabled()); }
    for (const Bone* bone : {&hips, &arm}) {
      SCOPED_TRACE(bone->object->name);
      EXPECT_FALSE(bone->body->isKinematic);
      EXPECT_TRUE(bone->body->detectCollisions);
      EXPECT_TRUE(bone->collider->enabled());
    }
    if (ownCollider) { EXPECT_FALSE(ownCollider->enabled()); }
    EXPECT_TRUE(ownBody->isKinematic);
    EXPECT_TRUE(ragdoll->isRagdoll());
  }

  GameObject* agent = nullptr;
  BoxCollider* ownCollider = nullptr;
  Rigidbody* ownBody = nullptr;
  Animator* animator = nullptr;
  Bone hips, arm, spare;
  CharacterJoint* joint = nullptr;
  BoxCollider* bladeTrigger = nullptr;
  RagdollAnimator* ragdoll = nullptr;
};

TEST_F(RagdollTest, StartsAnimatedAndSwitchesBothWays) {
  BuildAgent();
  Frames(1);
  ExpectAnimated();
  EXPECT_TRUE(joint->enableProjection);

  // Cleared by hand so that the next two switches can be told apart: it must still be false after
  // Activate, and the true after Deactivate can then come only from the deactivation.
  joint->enableProjection = false;
  ragdoll->Activate();
  ExpectRagdoll();
  EXPECT_FALSE(joint->enableProjection);  // activation leaves projection alone

  ragdoll->Deactivate();
  ExpectAnimated();
  EXPECT_TRUE(joint->enableProjection);
}

TEST_F(RagdollTest, TriggersAndInactiveChildrenAreNotBones) {
  BuildAgent();
  Frames(1);
  EXPECT_TRUE(bladeTrigger->enabled());
  ragdoll->Activate();
  EXPECT_TRUE(bladeTrigger->enabled());
  ragdoll->Deactivate();
  EXPECT_TRUE(bladeTrigger->enabled());
  // Still the values BuildAgent left, after the start-up switch, an activation and a deactivation.
  EXPECT_FALSE(spare.body->isKinematic);
  EXPECT_TRUE(spare.collider->enabled());
}

TEST_F(RagdollTest, StartModeOnStartsAsRagdoll) {
  BuildAgent([](RagdollAnimator& r) { r.startMode = RagdollAnimator::RagdollStartMode::RagdollOn; });
  Frames(1);
  ExpectRagdoll();
}

TEST_F(RagdollTest, OwnBodyIsHeldWhileRagdollSoTheAgentDoesNotFall) {
  BuildAgent();
  Frames(1);
  // Measured after the first frame, so the comparison covers only the second spent as a ragdoll.
  const float standing = agent->transform().position().y;
  ragdoll->Activate();
  Seconds(1.0f);
  // With its collider off and the body left dynamic it would drop through the floor.
  EXPECT_NEAR(agent->transform().position().y, standing, 1e-3f);
  ragdoll->Deactivate();
  EXPECT_FALSE(ownBody->isKinematic);

  // A body that was kinematic before is handed back kinematic.
  ownBody->isKinematic = true;
  ragdoll->Activate();
  // A repeated activation needs no second Deactivate, and the kinematic flag set above must
  // survive the pair.
  ragdoll->Activate();
  ragdoll->Deactivate();
  EXPECT_TRUE(ownBody->isKinematic);
}

TEST_F(RagdollTest, AutoDeactivateRestoresAfterItsTime) {
  // A restore needs both the flag and a time above zero: with 3 s the ragdoll ends between 2.9 and
  // 3.1 s, while a time of 0 means no restore rather than an immediate one.
  struct Case {
    float restoreTime;
    bool autoDeactivate;
    bool ragdollAfter;
  } cases[] = {{3.0f, true, false}, {0.0f, true, true}, {3.0f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restoreTime);
    // Run again by hand because one test body holds several cases; BuildAgent then replaces the
    // fixture's pointers with the new agent's.
    SetUp();
    BuildAgent([&](RagdollAnimator& r) {
      r.autoDeactivate = c.autoDeactivate;
      r.restoreTime = c.restoreTime;
    });
    Frames(1);
    ragdoll->Activate();
    Seconds(2.9f);
    EXPECT_TRUE(ragdoll->isRagdoll());
    Seconds(0.2f);
    EXPECT_EQ(ragdoll->isRagdoll(), c.ragdollAfter);
    if (!c.ragdollAfter) { ExpectAnimated(); }
  }
}

// Timeline: activations at 0 s and 1 s leave restores due at 3 s and 4 s. At 3.1 s the first has
// acted. The ragdoll started then is still on at 4.6 s, so the restore due at 4 s must have been
// dropped.
TEST_F(RagdollTest, FirstRestoreCancelsTheOtherPendingOne) {
  BuildAgent([](RagdollAnimator& r) {
    r.autoDeactivate = true;
    r.restoreTime = 3.0f;
  });
  Frames(1);
  ragdoll->Activate();
  Seconds(1.0f);
  ragdoll->Activate();  // a second "Restore", due 1 s after the first
  Seconds(2.1f);
  EXPECT_FALSE(ragdoll->isRagdoll());
  // Off, so that the next activation schedules nothing itself and only a leftover restore could
  // end it.
  ragdoll->autoDeactivate = false;
  ragdoll->Activate();
  Seconds(1.5f);  // past the second one's due time
  EXPECT_TRUE(ragdoll->isRagdoll());
}

TEST_F(RagdollTest, DeactivateRestoresThePoseSavedByActivate) {
  BuildAgent([](RagdollAnimator& r) { r.onDeactivateRestorePosition = true; });
  // Moved after the build but before the first run, so a start-up that restored an unsaved pose
  // would show as a jump away from x = 5.
  agent->transform().SetPosition({5, 0.5f, 0});
  Frames(1);
  // No activation yet: the start-up deactivation keeps the agent where it was placed.
  const Vector3 placed = agent->transform().position();
  EXPECT_LT(platform::Vec3::Distance(placed, Vector3(5, 0.5f, 0)), 1e-3f);

  const platform::Quaternion facing = platform::Quat::Euler(0, 30, 0);
  // Turned after the first run: getting the 30 degrees back proves that the pose is saved by
  // Activate and not at start-up.
  agent->transform().SetRotation(facing);
  ragdoll->Activate();
  Seconds(0.5f);
  EXPECT_LT(hips.object->transform().position().y, 0.6f);  // the bones fell
  // Displaces and turns the agent so that the restore has something to undo.
  agent->transform().SetPositionAndRotation({7, 0, 2}, platform::Quat::identity);
  ragdoll->Deactivate();
  EXPECT_EQ(agent->transform().position(), placed);
  EXPECT_LT(platform::Quat::Angle(agent->transform().rotation(), facing), 0.01f);
}

TEST_F(RagdollTest, ActivationBeforeTheFirstRunIsNotUndoneByTheStartMode) {
  BuildAgent();
  // No frame has run yet, so this call comes before the component's first run, whose default start
  // mode would otherwise leave the agent animated.
  ragdoll->Activate();
  Frames(1);
  ExpectRagdoll();
}

TEST_F(RagdollTest, MissingOwnColliderOrAnimatorWarnsOnceAndSwitchesTheRest) {
  struct Case {
    bool collider;
    bool animator;
    const char* warning;
  } cases[] = {{false, true, "has no collider of its own"}, {true, false, "has no animator"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    SetUp();
    // BuildAgent writes these two fields only when it adds the component. Without the reset, the
    // second case would check the collider or animator of the previous case's agent.
    ownCollider = nullptr;
    animator = nullptr;
    BuildAgent([](RagdollAnimator&) {}, c.collider, c.animator);
    Frames(1);
    // Three switches on top of the start-up one must share a single warning. The tag count of 1 in
    // the second case also relies on SetUp starting from a log without the first case's line.
    ragdoll->Activate();
    ragdoll->Deactivate();
    ragdoll->Activate();
    ExpectRagdoll();
    EXPECT_EQ(LogCount(c.warning), 1) << AllLogs();
    EXPECT_EQ(LogCount(kRagdollTag), 1);
  }
}

}  // namespace
