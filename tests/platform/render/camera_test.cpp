/*
 * Checks how a camera maps world points to pixels and back, which camera counts as the main one,
 * and how quality levels set the pixel light count. The camera tests build their cameras through
 * one fixture helper and compare results with a tolerance matcher. Expected numbers come from the
 * geometry: a 60 degree vertical view on the fixture's 1280x720 screen, or the size of a target
 * texture. Several tests change one camera step by step, so an override has to be reset before
 * later expectations hold.
 */
#include "platform/render/camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/quality_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

class CameraTest : public testsupport::EngineTest {
 protected:
  // The default tag makes the camera a candidate for Camera::main(); pass another tag to keep it
  // out of that lookup.
  Camera* MakeCamera(const std::string& name, Vector3 at = {0, 0, 0}, const std::string& tag = "MainCamera") {
    GameObject* go = Make(name, at);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
};

// The tolerance is absolute and applies to each component separately. A NaN component fails the
// match, because its comparison is false.
MATCHER_P2(Near3, expected, tol, "") {
  return std::fabs(arg.x - expected.x) <= tol && std::fabs(arg.y - expected.y) <= tol &&
         std::fabs(arg.z - expected.z) <= tol;
}

TEST_F(CameraTest, WorldPointsProjectToPixelsFromTheBottomLeft) {
  Camera* cam = MakeCamera("Main", {0, 0, -10});
  ASSERT_EQ(Screen::width, 1280);
  ASSERT_EQ(Screen::height, 720);
  // Half the visible height 10 units ahead, about 5.77; times the aspect of 16:9 it gives a half
  // width of about 10.26.
  const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  const float right = top * cam->aspect();
  struct Case {
    Vector3 world, screen;
  };
  // Screen z is the distance ahead of the camera, 10 for these points. Half of the right extent
  // lands halfway from centre to edge: 640 + 320 = 960.
  for (const Case& c : {Case{{0, 0, 0}, {640, 360, 10}}, Case{{0, top, 0}, {640, 720, 10}},
                        Case{{-right, -top, 0}, {0, 0, 10}}, Case{{right / 2, 0, 0}, {960, 360, 10}}}) {
    EXPECT_THAT(cam->WorldToScreenPoint(c.world), Near3(c.screen, 0.01f)) << c.world.x << "," << c.world.y;
    EXPECT_THAT(cam->ScreenToWorldPoint(c.screen), Near3(c.world, 1e-3f));
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.0f);  // behind

  // Turned to look along +x from the origin.
  cam->transform().SetPosition({0, 0, 0});
  cam->transform().LookAt(Vector3{10, 0, 0});
  EXPECT_THAT(cam->WorldToScreenPoint({5, 0, 0}), Near3(Vector3(640, 360, 5), 0.01f));
  EXPECT_LT(cam->WorldToScreenPoint({5, 0, 1}).x, 640.0f);  // +z is now on the left

  cam->orthographic = true;
  cam->orthographicSize = 2.0f;
  // The orthographic size is half the view height, so y = 2 reaches the top edge at 720 whatever
  // the depth. Looking along +x, the depth is the point's x, 3.
  EXPECT_THAT(cam->WorldToScreenPoint({3, 2, 0}), Near3(Vector3(640, 720, 3), 0.01f));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTagged) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("Untagged", {}, "Untagged");
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // The second camera still exists but its object is inactive, so only the untagged one is
  // counted.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, TargetTexturesSetTheViewSizeAndExplicitMatricesOverrideTheTransform) {
  Camera* cam = MakeCamera("Probe", {0, 0, -10});
  cam->targetTexture = std::make_shared<RenderTexture>(256, 128, 16);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  EXPECT_THAT(cam->WorldToScreenPoint({0, 0, 0}), Near3(Vector3(128, 64, 10), 0.01f));
  cam->SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  // Without this the forced aspect of 1 would remain, and the final projection check expects the
  // texture's 2.0.
  cam->ResetAspect();

  // A camera 10 units up, pitched 90 degrees to look straight down, sees the world origin at its
  // view centre at depth 10.
  Matrix4x4 lookFromAbove = glm::inverse(Mat4::TRS({0, 10, 0}, Quat::Euler(90, 0, 0), Vec3::one));
  cam->SetWorldToCameraMatrix(lookFromAbove);
  EXPECT_THAT(cam->WorldToScreenPoint({0, 0, 0}), Near3(Vector3(128, 64, 10), 0.01f));
  cam->transform().SetPosition({100, 100, 100});  // ignored while overridden
  EXPECT_THAT(cam->WorldToScreenPoint({0, 0, 0}), Near3(Vector3(128, 64, 10), 0.01f));
  cam->ResetWorldToCameraMatrix();
  cam->transform().SetPosition({0, 0, -10});
  EXPECT_THAT(cam->WorldToScreenPoint({0, 0, 0}), Near3(Vector3(128, 64, 10), 0.01f));  // from the transform again

  cam->SetProjectionMatrix(Mat4::Ortho(-1, 1, -1, 1, 0.1f, 50));
  EXPECT_EQ(cam->projectionMatrix(), Mat4::Ortho(-1, 1, -1, 1, 0.1f, 50));
  cam->ResetProjectionMatrix();
  EXPECT_EQ(cam->projectionMatrix(), Mat4::Perspective(60.0f, 2.0f, 0.3f, 1000.0f));
}

TEST_F(CameraTest, ObliqueProjectionsClipAtTheGivenPlaneAndKeepTheFarCorner) {
  Camera* cam = MakeCamera("Main");
  auto ndcZ = [](const Matrix4x4& m, const Vector3& p) {
    const Vector4 c = m * Vector4(p, 1.0f);
    return c.z / c.w;
  };
  // The ordinary near plane gives back the ordinary projection's near mapping.
  const Matrix4x4 same = cam->CalculateObliqueMatrix({0, 0, 1, -cam->nearClipPlane});
  EXPECT_NEAR(ndcZ(same, {0, 0, cam->nearClipPlane}), -1.0f, 1e-4f);
  EXPECT_NEAR(ndcZ(same, {0, 0, cam->farClipPlane}), 1.0f, 1e-3f);

  // A tilted plane 5 units ahead: points on it map to the near side, points behind it are clipped.
  const Vector3 n = Vec3::Normalize({0, 0.5f, 1});
  const Vector3 on{0, 0, 5};
  const Vector4 plane(n, -Vec3::Dot(n, on));
  const Matrix4x4 oblique = cam->CalculateObliqueMatrix(plane);
  // All three satisfy 0.5y + z = 5; for example (0, 2, 4) gives 1 + 4.
  for (const Vector3& p : {on, Vector3{0, 2, 5 - 1.0f}, Vector3{1, -2, 6}}) {
    ASSERT_NEAR(Vec3::Dot(n, p) + plane.w, 0.0f, 1e-5f);
    EXPECT_NEAR(ndcZ(oblique, p), -1.0f, 1e-3f);
  }
  EXPECT_LT(ndcZ(oblique, {0, 0, 4}), -1.0f);
  EXPECT_GT(ndcZ(oblique, {0, 0, 8}), -1.0f);
  EXPECT_LT(ndcZ(oblique, {0, 0, 8}), 1.0f);
  // x and y are untouched.
  const Matrix4x4 plain = cam->projectionMatrix();
  EXPECT_EQ(oblique[0], plain[0]);
  // Only the y scale is compared here, since the tilted plane has a y part that changes the depth
  // entry of this column. The plane has no x part, so column 0 matches whole.
  EXPECT_EQ(oblique[1][1], plain[1][1]);
}

TEST_F(CameraTest, QualityLevelsClampAndBringTheirPixelLights) {
  const int last = static_cast<int>(QualitySettings::names().size()) - 1;
  // Asking for 2 and getting 2 needs at least three quality levels.
  for (auto [ask, get] : {std::pair{2, 2}, {-5, 0}, {99, last}}) {
    QualitySettings::SetQualityLevel(ask);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), get) << ask;
  }
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::pixelLightCount, 0);
  QualitySettings::SetQualityLevel(last);
  EXPECT_GT(QualitySettings::pixelLightCount, 0);
}

}  // namespace

namespace {

using namespace platform;

TEST_F(CameraTest, AViewOfNoSizeStillProjects) {
  Camera* cam = MakeCamera("Probe", {0, 0, -10});
  cam->targetTexture = std::make_shared<RenderTexture>(0, 0, 16);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  // Only depth is checked, as a view without pixels has no meaningful x or y.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-4f);
}

}  // namespace
