/*
 * Drives a camera rig through its view modes with faked key and mouse input, then checks where it
 * stands and what it looks at. A test first calls Build for a target, a rig and one settling
 * frame, then Release to tap keys, and reads back the mode, transform or angles. The fixture's
 * three pointers are shared by the helpers, so they are valid only after Build. Two tests run a
 * table of cases and rebuild the whole scene between cases, so that a mode or parent left by one
 * cannot reach the next.
 */
#include "agents/social/prototype_camera.h"

#include <initializer_list>

#include "agents/combat/health.h"
#include "agents/sense/awareness.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using platform::Vector3;
using vandrel::PrototypeCamera;
using Mode = PrototypeCamera::CameraMode;

// Compares by distance, since positions that went through rotations and smoothing are rarely
// bit-equal. The default allows a thousandth of a unit; looser checks pass their own tolerance.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  return platform::Vec3::Distance(a, b) < tolerance;
}

// A camera rig at (0, 3, -10) watching a target at (0, 0, 4) that faces +x.
class PrototypeCameraTest : public testsupport::EngineTest {
 protected:
  // The camera component goes on before PrototypeCamera, and the target is set before the first
  // frame runs, so the module finds both when it starts. Without the camera the rig is otherwise
  // identical.
  void Build(bool withCamera = true) {
    target = Make("Scout", {0, 0, 4});
    target->transform().SetRotation(platform::Quat::Euler(0, 90, 0));
    rig = Make("Rig", {0, 3, -10});
    if (withCamera) rig->AddComponent<platform::Camera>();
    cam = rig->AddComponent<PrototypeCamera>();
    cam->target = &target->transform();
    Frames(1);
  }
  // Holds all the keys for one frame, then lets them go together for another, so both the press
  // and the release are seen by an update. Because the keys change in the same frames, a list of
  // several tests which one wins.
  void Release(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::SetKey(k, true);
    Frames(1);
    for (KeyCode k : keys) Input::SetKey(k, false);
    Frames(1);
  }
  Vector3 Forward() const { return rig->transform().forward(); }
  Vector3 ToTarget() const {
    return platform::Vec3::Normalize(target->transform().position() - rig->transform().position());
  }

  GameObject* target = nullptr;
  GameObject* rig = nullptr;
  PrototypeCamera* cam = nullptr;
};

// The frames after the first also show that the warning is not the start of a working view: five
// frames of mouse movement leave the target angles at zero.
TEST_F(PrototypeCameraTest, WithoutACameraItWarnsOnceAndStaysOff) {
  Build(/*withCamera=*/false);
  EXPECT_EQ(cam->cameraMode, Mode::Off);
  EXPECT_EQ(LogCount(PrototypeCamera::kNoCameraWarning), 1);
  EXPECT_TRUE(Logged("{Prototype Camera}"));
  Input::SetAxis("Mouse X", 3.0f);
  Frames(5);
  EXPECT_EQ(cam->TargetAngles(), Vector3(0.0f));
}

// Free look is the mode after Build, so a case that expects it shows that the input was ignored.
// With 1, 2 and 3 released together the result is AIVision, the mode of key 3.
TEST_F(PrototypeCameraTest, ViewKeysSwitchModesInTheirOrder) {
  struct Case {
    const char* label;
    std::initializer_list<KeyCode> keys;
    bool useKeys;
    Mode expected;
  };
  const Case cases[] = {
      {"1", {KeyCode::Alpha1}, true, Mode::FollowTarget},
      {"2", {KeyCode::Alpha2}, true, Mode::SpectatorTarget},
      {"3", {KeyCode::Alpha3}, true, Mode::AIVision},
      {"3 before 2 before 1", {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3}, true, Mode::AIVision},
      {"2 before 1", {KeyCode::Alpha1, KeyCode::Alpha2}, true, Mode::SpectatorTarget},
      {"another key", {KeyCode::Alpha4}, true, Mode::FreeLook},
      {"keys off", {KeyCode::Alpha1}, false, Mode::FreeLook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The test framework has already called SetUp once and will call TearDown once more at the
    // end, so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    Build();
    cam->useKeys = c.useKeys;
    Release(c.keys);
    EXPECT_EQ(cam->cameraMode, c.expected);
  }
}

TEST_F(PrototypeCameraTest, FollowSitsBehindTheTargetAndSpectatorWatchesFromTheStart) {
  Build();
  Release({KeyCode::Alpha1});
  // The follow view eases into place, hence the long wait and the 0.05 tolerance. From a target at
  // (0, 0, 4) facing +x, the expected point is 5.6 back along -x and 2.5 up, with z still 4.
  Seconds(5.0f);
  // The target faces +x: behind it is -x, at the follow distance and height.
  EXPECT_TRUE(Near(rig->transform().position(), {-5.6f, 2.5f, 4.0f}, 0.05f)) << rig->transform().position().x;
  EXPECT_GT(platform::Vec3::Dot(Forward(), ToTarget()), 0.9999f);

  // The follow view has carried the rig away, so being back at (0, 3, -10) shows that the
  // spectator view returns to the place where the rig was built.
  Release({KeyCode::Alpha2});
  EXPECT_TRUE(Near(rig->transform().position(), {0, 3, -10}));
  Seconds(1.0f);
  EXPECT_TRUE(Near(rig->transform().position(), {0, 3, -10}));
  EXPECT_GT(platform::Vec3::Dot(Forward(), ToTarget()), 0.9999f);
  target->transform().SetPosition({3, 0, 4});
  Release({KeyCode::Alpha2});  // a second press changes nothing
  EXPECT_EQ(cam->cameraMode, Mode::SpectatorTarget);
  EXPECT_TRUE(Near(rig->transform().position(), {0, 3, -10}));
  EXPECT_GT(platform::Vec3::Dot(Forward(), ToTarget()), 0.9999f) << "still looking at the target";
}

TEST_F(PrototypeCameraTest, AIVisionRidesOnTheScannerOrAboveTheTarget) {
  Build();
  Release({KeyCode::Alpha3});
  ASSERT_EQ(rig->transform().parent(), &target->transform()) << "no awareness: the target carries the camera";
  EXPECT_TRUE(Near(rig->transform().position(), {0, 1, 4}));
  EXPECT_GT(platform::Vec3::Dot(Forward(), target->transform().forward()), 0.9999f);
  // The target moves by (2, 0, 2), and the camera must go from (0, 1, 4) to (2, 1, 6): it is
  // carried as a child and keeps its height of 1 above the target.
  target->transform().SetPosition({2, 0, 6});
  Frames(1);
  EXPECT_TRUE(Near(rig->transform().position(), {2, 1, 6}));

  // Leaving the vision mode must detach the rig. The awareness is added only now, so one scene
  // covers both the fallback to the target and the scanner.
  Release({KeyCode::Alpha1});
  EXPECT_EQ(rig->transform().parent(), nullptr);
  // The eyes are 1.7 up and 0.3 aside in z from the target at (2, 0, 6), so a camera on them
  // cannot be confused with one at the fallback height of 1.
  GameObject* eyes = Make("Eyes", {2, 1.7f, 6.3f});
  eyes->transform().SetParent(&target->transform());
  target->AddComponent<vandrel::Awareness>()->scannerPosition = &eyes->transform();
  Release({KeyCode::Alpha3});
  EXPECT_EQ(rig->transform().parent(), &eyes->transform());
  EXPECT_TRUE(Near(rig->transform().position(), {2, 1.7f, 6.3f}));
}

// In vision mode the rig is a child of the target, and destroying an object takes its children
// along. The camera therefore has to detach in time whether or not a Health is there to report a
// death.
TEST_F(PrototypeCameraTest, TheAgentLookedThroughDyingOrGoingSendsTheCameraToFreeLook) {
  struct Case {
    const char* label;
    bool withHealth;
    void (*end)(GameObject* target);
  };
  const Case cases[] = {
      {"dies", true, [](GameObject* t) { t->GetComponent<vandrel::Health>()->Kill(); }},
      {"is destroyed without dying", false, [](GameObject* t) { platform::Object::Destroy(t); }},
      {"is destroyed with health", true, [](GameObject* t) { platform::Object::Destroy(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    Build();
    if (c.withHealth) target->AddComponent<vandrel::Health>();
    Release({KeyCode::Alpha3});
    ASSERT_EQ(cam->cameraMode, Mode::AIVision);
    const Vector3 where = rig->transform().position();
    // A raw pointer could not tell whether the rig was destroyed; the Ref can be tested
    // afterwards.
    const platform::Ref<GameObject> rigRef(rig);
    c.end(target);
    Frames(1);
    ASSERT_TRUE(rigRef) << "the camera must not go down with the agent";
    EXPECT_EQ(cam->cameraMode, Mode::FreeLook);
    EXPECT_EQ(rig->transform().parent(), nullptr);
    EXPECT_TRUE(Near(rig->transform().position(), where));
    // The free look angles must continue from the current orientation. Pitch is negated when the
    // angles become a rotation, and the absolute dot product is used because q and -q are the same
    // rotation.
    const Vector3 a = cam->FollowAngles();
    const platform::Quaternion expected = platform::Quat::Euler(-a.x, a.y, 0.0f);  // started unturned
    EXPECT_GT(std::abs(platform::Quat::Dot(rig->transform().localRotation(), expected)), 0.9999f);
  }
}

TEST_F(PrototypeCameraTest, FreeLookFollowsTheMouseAndWrapsWithoutAJump) {
  Build();
  Frames(20);
  EXPECT_EQ(cam->TargetAngles(), Vector3(0.0f)) << "no mouse movement";
  Input::SetAxis("Mouse X", 4.0f);  // 20 degrees of yaw a frame
  Input::SetAxis("Mouse Y", -0.2f);
  Vector3 before = Forward();
  // At 20 degrees a frame, 150 frames make 3000 degrees, more than eight full turns, so the wrap
  // is crossed repeatedly. The upper bound of 200 leaves room for one step past 180. If the wrap
  // moved the target angle but not the smoothed one, the view would swing back and exceed 25
  // degrees in a frame.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    EXPECT_LE(cam->TargetAngles().y, 200.0f);
    EXPECT_GE(cam->TargetAngles().y, -180.0f);
    const float turned = platform::Vec3::Angle(before, Forward());
    EXPECT_LT(turned, 25.0f) << "frame " << i;
    before = Forward();
  }
  EXPECT_LT(cam->TargetAngles().x, 0.0f);
  Input::SetAxis("Mouse X", 0.0f);
  Input::SetAxis("Mouse Y", 0.0f);
  // With the mouse at rest the smoothed angles get time to catch up; the target angles themselves
  // must then stay exactly equal.
  Seconds(10.0f);
  const Vector3 settled = cam->TargetAngles();
  Seconds(1.0f);
  EXPECT_EQ(cam->TargetAngles(), settled);
  EXPECT_TRUE(Near(cam->FollowAngles(), settled, 0.01f));
}

}  // namespace
