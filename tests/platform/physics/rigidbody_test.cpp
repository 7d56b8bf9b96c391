/*
 * These tests drive rigidbodies through the engine's own frame loop and check what comes out in
 * transforms, velocities, query hits and logged warnings. The usual path is to build a scene with
 * the scene kit, set fields or apply forces, step with Frames or Seconds, then read the result.
 * Some checks leave the stepping out on purpose, because a change of velocity or of a detection
 * flag has to show at once. The fixtures add helpers only where a scene is built or switched more
 * than once. Engine reset matters in two places: it must empty the physics world, and it must let
 * the same scene play out identically again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/character_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;
using testsupport::AddFloatingBody;
using testsupport::MakeBox;
using testsupport::MakeFloor;
using testsupport::MakeSphere;

class PhysicsBodies : public testsupport::EngineTest {};

// Counts only the start of a contact, so a body that keeps touching the floor must not raise the
// number again.
class HitCounter : public Behaviour {
 public:
  int hits = 0;
  void OnCollisionEnter(const Collision&) override { ++hits; }
};

TEST_F(PhysicsBodies, FallsOntoTheFloorAndRestsWithOneCollision) {
  MakeFloor();
  GameObject* ball = MakeSphere({0, 3, 0}, 0.5f, "Ball");
  auto* counter = ball->AddComponent<HitCounter>();
  ball->AddComponent<Rigidbody>();
  // After 0.3 s of free fall the ball has dropped roughly 0.44 m, so it is still in the air. The
  // 2.5 m down to its resting height takes about 0.7 s, which leaves the next 3 s ample time to
  // land and settle.
  Seconds(0.3f);
  EXPECT_LT(ball->transform().position().y, 3.0f);  // falling
  Seconds(3.0f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // Exactly one: a ball that bounced clear of the floor, or a contact lost and found again while
  // resting, would count a second hit.
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(PhysicsBodies, ForceModesChangeTheVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step for a push of 10 on a body of mass 2
  };
  // With the 0.02 s step the four cases come to 0.1, 0.2, 5 and 10. Force and Impulse divide by
  // the mass, the other two ignore it; Force and Acceleration scale with the step, the other two
  // do not.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    GameObject* go = MakeSphere({0, 0, 0}, 0.5f);
    auto* rb = AddFloatingBody(go, 2.0f);
    rb->AddForce({10, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    Frames(1);  // a continuous force acts for one step only
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    // Each case builds its sphere at the origin, so the last one has to be gone at once or the two
    // would overlap and push each other.
    DestroyImmediate(go);
  }
}

TEST_F(PhysicsBodies, RelativeForceFollowsTheBodysAxes) {
  GameObject* go = MakeSphere({0, 0, 0}, 0.5f);
  go->transform().SetRotation(Quat::Euler(0, 90, 0));  // forward is now +x
  auto* rb = AddFloatingBody(go);
  rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  // Read without a step in between: a velocity change has to be visible as soon as it is applied.
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
}

// Measured to their nearest surface, the bodies along x lie 1.5, 6.5 and 19.5 from the blast, so
// with a radius of 10 the first two are pushed with falling strength and the third is not touched.
// The lifted one stands off on z and alone gets an upward modifier.
TEST_F(PhysicsBodies, ExplosionPushesNearBodiesHarderAndMissesFarOnes) {
  auto body = [&](Vector3 at) { return AddFloatingBody(MakeSphere(at, 0.5f)); };
  Rigidbody* near = body({2, 0, 0});
  Rigidbody* far = body({7, 0, 0});
  Rigidbody* outside = body({20, 0, 0});
  Rigidbody* lifted = body({0, 0, 5});
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(100.0f, Vec3::zero, 10.0f, 0.0f, ForceMode::Impulse);
  lifted->AddExplosionForce(100.0f, Vec3::zero, 10.0f, 3.0f, ForceMode::Impulse);
  EXPECT_GT(near->velocity().x, far->velocity().x);
  EXPECT_GT(far->velocity().x, 0.0f);
  EXPECT_EQ(outside->velocity(), Vec3::zero);
  EXPECT_GT(lifted->velocity().y, 0.0f);  // the upward modifier lifts as well as pushes
  EXPECT_GT(lifted->velocity().z, 0.0f);
  EXPECT_NEAR(near->velocity().y, 0.0f, 1e-5f);

  // A large body is reached through its nearest surface, though its centre lies outside the radius.
  GameObject* wall = MakeBox({-8, 0, 0}, {10, 2, 2}, "Crate");
  auto* crate = AddFloatingBody(wall);
  Frames(1);
  // The crate reaches from x = -13 to x = -3. Its near face is 3 from the blast, inside the radius
  // of 5, while its centre is 8 away; a test on the centre alone would leave it at rest.
  crate->AddExplosionForce(100.0f, Vec3::zero, 5.0f, 0.0f, ForceMode::Impulse);
  EXPECT_LT(crate->velocity().x, 0.0f);
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPushOthers) {
  MakeFloor();
  GameObject* pusher = MakeBox({-3, 0.5f, 0}, {1, 1, 1}, "Pusher");
  auto* rb = pusher->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  GameObject* crate = MakeBox({0, 0.5f, 0}, {1, 1, 1}, "Crate");
  crate->AddComponent<Rigidbody>();
  Seconds(0.5f);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body
  for (int i = 0; i < 100; ++i) {
    // Each target is taken from the transform, so the step must have written the last move back
    // before the next one is asked for. 100 moves of 0.05 carry the pusher from -3 to 2; if a step
    // fell short, the shortfalls would add up.
    rb->MovePosition(pusher->transform().position() + Vector3{0.05f, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-3f);
  // The pusher's front face ends at x = 2.5, so a crate pushed ahead of it has its centre near 3.
  // The bound leaves room for some overlap but fails if the pusher passed through.
  EXPECT_GT(crate->transform().position().x, 2.5f);
}

TEST_F(PhysicsBodies, GravityDragAndTeleports) {
  GameObject* a = MakeSphere({0, 10, 0}, 0.5f);
  auto* still = a->AddComponent<Rigidbody>();
  still->useGravity = false;
  GameObject* b = MakeSphere({5, 10, 0}, 0.5f);
  auto* dragged = AddFloatingBody(b);
  dragged->drag = 5.0f;
  dragged->SetVelocity({10, 0, 0});
  Seconds(1.0f);
  EXPECT_NEAR(a->transform().position().y, 10.0f, 1e-4f);
  // Exponential decay at a drag of 5 would leave about 0.07 of the 10 after one second, so the
  // bound does not depend on the exact damping formula.
  EXPECT_LT(dragged->velocity().x, 1.0f);
  // A transform set by code moves the body there.
  a->transform().SetPosition({0, 50, 0});
  Frames(1);
  EXPECT_NEAR(a->transform().position().y, 50.0f, 1e-4f);
  EXPECT_TRUE(Physics::Raycast({0, 60, 0}, Vec3::down));
}

TEST_F(PhysicsBodies, JointHoldsABodyAndProjectionSnapsItBack) {
  GameObject* anchorGo = MakeBox({0, 5, 0}, {0.2f, 0.2f, 0.2f}, "Anchor");
  auto* anchor = anchorGo->AddComponent<Rigidbody>();
  anchor->isKinematic = true;
  GameObject* limb = MakeBox({0, 4, 0}, {0.2f, 1.8f, 0.2f}, "Limb");
  limb->AddComponent<Rigidbody>();
  auto* joint = limb->AddComponent<CharacterJoint>();
  joint->connectedBody = anchor;
  // The anchor is in the limb's local space: its centre at y = 4 plus 1 gives y = 5, the centre of
  // the kinematic anchor body. The joint therefore starts without any gap to close.
  joint->anchor = {0, 1, 0};  // the limb's top end, at the anchor
  Seconds(2.0f);
  const Vector3 top = limb->transform().TransformPoint({0, 1, 0});
  EXPECT_LT(Vec3::Distance(top, {0, 5, 0}), 0.1f) << "the joint let the limb fall away";

  joint->enableProjection = true;
  limb->transform().SetPosition({0, -10, 0});  // tear it off
  // The limb's joint end is now at y = -9, 14 away from its anchor. A single step has to close
  // that gap, which is what projection is for; pulling it back over many steps would fail here.
  Frames(1);
  EXPECT_LT(Vec3::Distance(limb->transform().TransformPoint({0, 1, 0}), {0, 5, 0}), 0.2f);
}

TEST_F(PhysicsBodies, DisabledDetectionAndBodiesLeaveQueriesAndContacts) {
  GameObject* go = MakeSphere({0, 0, 5}, 0.5f);
  auto* rb = AddFloatingBody(go);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  rb->detectCollisions = false;
  // No frame runs between the flag and the query, so the query itself has to pick up the change,
  // both here and when the flag is set back.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  rb->detectCollisions = true;
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  // Without its rigidbody the collider is a plain static one again.
  rb->SetVelocity({0, 0, 1});
  rb->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The velocity must stay readable while the body is disabled, since it is what the body resumes
  // with below.
  EXPECT_EQ(rb->velocity(), (Vector3{0, 0, 1}));
  // Enabled again it is the collider's body once more and carries on at the velocity it had.
  rb->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(rb->velocity(), (Vector3{0, 0, 1}));
  Frames(10);
  // Ten steps of 0.02 s at speed 1 move it about 0.2, to z = 5.2.
  EXPECT_GT(go->transform().position().z, 5.05f);
  EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-3f);
}

TEST_F(PhysicsBodies, EngineResetDropsEveryBulletObject) {
  MakeFloor();
  GameObject* limb = MakeBox({0, 2, 0}, {0.2f, 1, 0.2f});
  limb->AddComponent<Rigidbody>();
  limb->AddComponent<CharacterJoint>();
  MakeBox({3, 0, 0}, {1, 1, 1}, "Zone", true);
  Frames(2);
  // Makes sure there was something to drop; otherwise the zero after the reset would prove
  // nothing. The scene mixes a floor, a jointed body and a trigger so that different kinds of
  // objects have to be released.
  ASSERT_GT(PhysicsWorld::Get().LiveObjectCount(), 0u);
  Engine::Get().Reset();
  EXPECT_EQ(PhysicsWorld::Get().LiveObjectCount(), 0u);
  // The world comes back on demand.
  MakeBox({0, 0, 5}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
}

}  // namespace

namespace {

using namespace platform;

class PhysicsInput : public testsupport::EngineTest {};

// Four bad calls on one body may log only one warning, so the message is limited per object and
// not per call. The frames afterwards give a bad value that was stored anyway time to reach the
// transform.
TEST_F(PhysicsInput, NonFiniteValuesAreRefusedWithAWarning) {
  testsupport::MakeFloor();
  GameObject* ball = testsupport::MakeSphere({0, 0.5f, 0}, 0.5f, "Ball");
  auto* rb = ball->AddComponent<Rigidbody>();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rb->AddForce({inf, 0, 0}, ForceMode::Impulse);
  rb->SetVelocity({nan, 0, 0});
  rb->AddExplosionForce(nan, Vec3::zero, 5.0f);
  rb->MovePosition({0, nan, 0});
  Frames(5);
  EXPECT_EQ(LogCount("ignored a non-finite value on \"Ball\""), 1) << AllLogs();
  const Vector3 p = ball->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // The floor lies under the ball, so this checks that the world still answers queries, not which
  // of the two is hit.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::down));
}

TEST_F(PhysicsInput, ColliderWithABrokenTransformKeepsItsLastPlace) {
  GameObject* box = testsupport::MakeBox({0, 0, 5}, {1, 1, 1}, "Crate");
  Frames(1);
  box->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 5});
  // The hit comes from the old place at z = 5, as the broken position is not taken over. The query
  // and the two frames after it all meet the same bad transform, yet the warning is expected once.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));
  Frames(2);
  EXPECT_EQ(LogCount("collider on \"Crate\" has a non-finite transform"), 1) << AllLogs();
}

TEST_F(PhysicsInput, TemplatesStayOutOfTheWorldAndTheirCopiesJoinIt) {
  GameObject* prefab = GameObject::CreateTemplate("Crate");
  prefab->AddComponent<BoxCollider>()->size = {2, 2, 2};
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vec3::forward));
  GameObject* copy = GameObject::Instantiate(*prefab, {0, 0, 0}, Quat::identity);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, Vec3::forward, hit));
  EXPECT_EQ(&hit.collider->gameObject(), copy);
  // The copy's box is 2 deep and centred on the origin, so its front face is at z = -1, 4 away
  // from the ray's start.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

}  // namespace

namespace {

using namespace platform;

class PhysicsHierarchy : public testsupport::EngineTest {};

TEST_F(PhysicsHierarchy, NestedBodiesFallTogetherWhateverTheirOrder) {
  // The child's body is made first, so a naive write-back would move it twice (by itself and again
  // with its parent).
  GameObject* parent = testsupport::MakeSphere({0, 20, 0}, 0.3f, "Parent");
  GameObject* child = testsupport::MakeSphere({2, 20, 0}, 0.3f, "Child");
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Rigidbody>();
  parent->AddComponent<Rigidbody>();
  Seconds(1.0f);
  const float fallen = 20.0f - parent->transform().position().y;
  // Free fall for one second covers about 4.9 m; the tolerance takes in the small excess from
  // stepping in 0.02 s pieces.
  EXPECT_NEAR(fallen, 4.9f, 0.3f);
  // A child moved twice would be about 4.9 m lower than its parent. The spheres start 2 apart with
  // radii of 0.3, so no contact disturbs the comparison.
  EXPECT_NEAR(child->transform().position().y, parent->transform().position().y, 1e-3f);
  EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-3f);
}

}  // namespace

namespace {

using namespace platform;

class PhysicsRagdoll : public testsupport::EngineTest {
 protected:
  // Plain pointers to an object and two of its components; they own nothing and are good only
  // while the object lives.
  struct Bone {
    GameObject* go;
    Rigidbody* rb;
    Collider* collider;
  };
  // `at` is a world position: the box is placed first and keeps its place when it is parented, so
  // a leg at y = 1.2 under hips at y = 2 really stands at 1.2.
  Bone MakeBone(const char* name, Vector3 at, Transform* parent) {
    GameObject* go = testsupport::MakeBox(at, {0.3f, 0.8f, 0.3f}, name);
    go->transform().SetParent(parent);
    Bone b{go, go->AddComponent<Rigidbody>(), go->GetComponent<Collider>()};
    return b;
  }
  // The two switches a ragdoll makes: animated (kinematic, no contacts, colliders off) or limp.
  static void SetLimp(std::initializer_list<Bone> bones, bool limp) {
    for (const Bone& b : bones) {
      b.rb->isKinematic = !limp;
      b.rb->detectCollisions = limp;
      b.collider->SetEnabled(limp);
    }
  }
};

TEST_F(PhysicsRagdoll, BonesGoLimpFallTogetherAndStiffenAgain) {
  testsupport::MakeFloor();
  GameObject* agent = Make("Agent", {0, 0, 0});
  Bone hips = MakeBone("Hips", {0, 2.0f, 0}, &agent->transform());
  Bone leg = MakeBone("Leg", {0, 1.2f, 0}, &hips.go->transform());
  auto* knee = leg.go->AddComponent<CharacterJoint>();
  knee->connectedBody = hips.rb;
  // The knee is at y = 1.6, where the leg's top (1.2 + 0.4) meets the hips' underside (2.0 - 0.4).
  // The two distance checks further down measure this same point from either bone.
  knee->anchor = {0, 0.4f, 0};
  knee->enableProjection = true;
  SetLimp({hips, leg}, false);
  Seconds(0.5f);
  EXPECT_NEAR(hips.go->transform().position().y, 2.0f, 1e-4f);  // held by the animation
  // The ray ends at y = 1.5, above the floor but below the tops of both bones, so a hit could only
  // come from a bone.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::down, 3.5f));  // no bone in queries either

  SetLimp({hips, leg}, true);
  Seconds(2.0f);
  const Vector3 hipsAt = hips.go->transform().position();
  EXPECT_LT(hipsAt.y, 1.0f);
  EXPECT_GT(hipsAt.y, 0.0f);  // on the floor, not through it
  const Vector3 kneeOnLeg = leg.go->transform().TransformPoint({0, 0.4f, 0});
  const Vector3 kneeOnHips = hips.go->transform().TransformPoint({0, -0.4f, 0});
  EXPECT_LT(Vec3::Distance(kneeOnLeg, kneeOnHips), 0.15f);

  SetLimp({hips, leg}, false);
  const Vector3 before = leg.go->transform().position();
  // The bones were simulated until now; once kinematic again they must hold their pose, with no
  // leftover velocity or gravity moving them.
  Seconds(0.5f);
  EXPECT_NEAR(Vec3::Distance(leg.go->transform().position(), before), 0.0f, 1e-4f);
}

}  // namespace

namespace {

using namespace platform;

class PhysicsBareBodies : public testsupport::EngineTest {};

TEST_F(PhysicsBareBodies, ABodyWithoutCollidersFallsHoldsJointsAndMeetsNothing) {
  testsupport::MakeFloor();
  GameObject* hook = Make("Hook", {0, 5, 0});
  // The hook has no collider at all, yet its body must exist in the simulation for the joint to
  // hang from it.
  auto* hookBody = hook->AddComponent<Rigidbody>();
  hookBody->isKinematic = true;
  GameObject* weight = testsupport::MakeSphere({0, 4, 0}, 0.2f, "Weight");
  weight->AddComponent<Rigidbody>();
  auto* rope = weight->AddComponent<CharacterJoint>();
  rope->connectedBody = hookBody;
  rope->anchor = {0, 1, 0};
  GameObject* ghost = Make("Ghost", {3, 2, 0});
  ghost->AddComponent<Rigidbody>();
  Seconds(2.0f);
  EXPECT_LT(Vec3::Distance(weight->transform().TransformPoint({0, 1, 0}), {0, 5, 0}), 0.1f);
  // Two seconds of free fall from y = 2 end near -17.6, well past the bound, whereas anything that
  // stopped it at the floor would keep it near 0.
  EXPECT_LT(ghost->transform().position().y, -10.0f);  // no collider: it falls through the floor
}

}  // namespace

namespace {

using namespace platform;

class PhysicsDeterminism : public testsupport::EngineTest {
 protected:
  // A small pile of boxes dropped on a floor; returns where they came to rest.
  std::vector<Vector3> DropPile() {
    testsupport::MakeFloor();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      // The boxes start 1.1 apart in height, leaving gaps of 0.1, and are shifted sideways so that
      // they land unevenly. Many contacts then shape the result, which makes it sensitive to any
      // difference in solving order.
      GameObject* box = testsupport::MakeBox(
          {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i)},
          {1, 1, 1});
      box->AddComponent<Rigidbody>();
      boxes.push_back(box);
    }
    Seconds(3.0f);
    std::vector<Vector3> out;
    // Positions are copied out by value, so the result outlives the reset that follows the first
    // run.
    for (GameObject* b : boxes) out.push_back(b->transform().position());
    return out;
  }
};

TEST_F(PhysicsDeterminism, TheSameSceneSettlesTheSameWayAfterAReset) {
  const std::vector<Vector3> first = DropPile();
  Engine::Get().Reset();
  const std::vector<Vector3> second = DropPile();
  ASSERT_EQ(first.size(), second.size());
  // Compared without tolerance: state left over from the first run, or a different order of bodies
  // or contacts, could show up as a tiny difference.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "box " << i;
}

}  // namespace
