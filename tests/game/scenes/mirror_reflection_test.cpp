/*
 * Checks a planar mirror against numbers worked out by hand, and checks the life of the cameras
 * and textures it makes. A test places a camera and mirrors, then runs a frame. While the mirror
 * is being drawn, it renders the scene from a reflected camera into a texture and hands that
 * texture and a projection matrix to its material. The results are read back from the mirror, the
 * material and the render log, so nothing can be checked before the first frame.
 */
#include "game/scenes/mirror_reflection.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_log.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::MirrorReflection;
using platform::Camera;
using platform::GameObject;
using platform::Matrix4x4;
using platform::Vector3;
using platform::Vector4;

// The first index is the column and the second the row, so [3][2] is the translation along z.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "row " << r << " col " << c;
}

class MirrorReflectionTest : public testsupport::EngineTest {
 protected:
  // The main camera at the origin looking along +z, with a square view.
  Camera* MakeCamera() {
    GameObject* go = Make("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    // A square view gives x and y the same projection scale, which lets the texture coordinates
    // below be worked out from the vertical field of view alone.
    cam->SetAspect(1.0f);
    return cam;
  }
  // A mirror at `position` whose up axis (its normal) points along `normal`.
  MirrorReflection* MakeMirror(Vector3 position, Vector3 eulerDegrees, std::shared_ptr<platform::Material>& material) {
    GameObject* go = Make("Mirror", position);
    go->transform().SetEulerAngles(eulerDegrees);
    // A scale other than one makes a missing scale correction show up in the projection matrix.
    go->transform().SetLocalScale({2, 2, 2});
    auto* renderer = go->AddComponent<platform::Renderer>();
    material = std::make_shared<platform::Material>("Mirror", std::vector<std::string>{"_ReflectionTex"});
    renderer->SetSharedMaterial(material);
    // Added last, when the renderer and its material are already in place.
    return go->AddComponent<MirrorReflection>();
  }
  platform::Renderer* MakeProp(Vector3 position, int layer) {
    GameObject* go = Make("Prop", position);
    go->layer = layer;
    return go->AddComponent<platform::Renderer>();
  }
};

TEST_F(MirrorReflectionTest, MirrorFacingTheCameraGetsTheMatricesWorkedOutByHand) {
  Camera* cam = MakeCamera();
  std::shared_ptr<platform::Material> material;
  MirrorReflection* mirror = MakeMirror({0, 0, 5}, {-90, 0, 0}, material);
  // Turning -90 degrees about x takes the up axis from +y to -z, toward the camera. The numbers
  // below depend on it.
  ASSERT_NEAR(mirror->transform().up().z, -1.0f, 1e-5f);
  Frames(1);

  Camera* reflection = mirror->reflectionCameraFor(*cam);
  ASSERT_NE(reflection, nullptr);
  // The plane z = 5 moved 0.07 toward the camera: z' = -z + 2 * 4.93.
  Matrix4x4 expected(1.0f);
  expected[2][2] = -1.0f;
  expected[3][2] = 9.86f;
  // The plane is given as a normal and an offset: -z + 4.93 is zero at z = 4.93. Reflecting z = 5
  // gives -5 + 9.86 = 4.86.
  ExpectMatrixNear(MirrorReflection::CalculateReflectionMatrix(Vector4(0, 0, -1, 4.93f)), expected);
  ExpectMatrixNear(reflection->worldToCameraMatrix(), expected * cam->worldToCameraMatrix());

  // Seen from the reflection camera the mirror lies at depth 4.86; the clip plane sits at 4.93, its
  // normal away from the camera, so nothing between the camera and the mirror's plane shows.
  const Vector4 clip = mirror->CameraSpacePlane(*reflection, {0, 0, 5}, {0, 0, -1}, 1.0f);
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.z, 1.0f, 1e-5f);
  // A point's side is z - 4.93: depth 4 gives -0.93 and is cut away, depth 6 gives 1.07 and is
  // kept.
  EXPECT_NEAR(clip.w, -4.93f, 1e-4f);
  ExpectMatrixNear(reflection->projectionMatrix(), cam->CalculateObliqueMatrix(clip));
  // The division by w turns the projected point into device coordinates, where the near plane lies
  // at -1.
  const Vector4 onClip = reflection->projectionMatrix() * Vector4(0, 0, 4.93f, 1);
  EXPECT_NEAR(onClip.z / onClip.w, -1.0f, 1e-3f) << "the clip plane is the near plane";
  EXPECT_NEAR(reflection->transform().position().z, 0.0f, 1e-5f) << "moved back to the camera after rendering";

  // The mirror's centre lands in the middle of the texture; a local unit along x (the scale of 2 taken
  // out) is one world unit at depth 5: 0.5 + 0.5 * cot(30 degrees) / 5.
  const Matrix4x4 proj = material->GetMatrix("_ProjMatrix");
  const Vector3 centre = platform::Mat4::MultiplyPoint(proj, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  // This comes to about 0.673. With the scale of 2 left in, the point would lie two units out and
  // give about 0.846.
  EXPECT_NEAR(platform::Mat4::MultiplyPoint(proj, {1, 0, 0}).x, 0.5f + 0.5f * 1.7320508f / 5.0f, 1e-4f);
  EXPECT_EQ(material->GetTexture("_ReflectionTex"), mirror->reflectionTexture());
  EXPECT_EQ(mirror->reflectionTexture()->width(), 256);
  EXPECT_EQ(mirror->reflectionTexture()->name, "__MirrorReflection" + std::to_string(mirror->GetInstanceID()));
}

TEST_F(MirrorReflectionTest, ReflectionLeavesOutLayerFourAndRendersWithoutPixelLights) {
  Camera* cam = MakeCamera();
  std::shared_ptr<platform::Material> material;
  MirrorReflection* mirror = MakeMirror({0, 0, 5}, {-90, 0, 0}, material);
  // The mask is 17, bits 0 and 4. With layer four taken out, 1 remains.
  mirror->m_ReflectLayers = (1 << 4) | 1;
  platform::Renderer* shown = MakeProp({0, 0, 2}, 0);
  // Both props stand at z = 2, which reflects to depth 7.86, beyond the clip plane at 4.93 and
  // inside the view. The layer is therefore what keeps this one out.
  platform::Renderer* hidden = MakeProp({0.5f, 0, 2}, 4);
  // Set to a value other than zero, so that both the drop during the reflection and the return to
  // 3 afterwards can be seen.
  platform::QualitySettings::pixelLightCount = 3;
  Frames(1);

  Camera* reflection = mirror->reflectionCameraFor(*cam);
  ASSERT_NE(reflection, nullptr);
  EXPECT_EQ(reflection->cullingMask, 1);
  EXPECT_TRUE(platform::RenderLog::WasDrawnBy(*reflection, *shown));
  EXPECT_FALSE(platform::RenderLog::WasDrawnBy(*reflection, *hidden));
  // Without this flag the loop would pass unnoticed if the log held no view of the reflection
  // camera.
  bool sawReflection = false;
  for (const auto& view : platform::RenderLog::Views()) {
    if (view.camera.get() != reflection) continue;
    sawReflection = true;
    // A reflection reverses the winding of triangles. With normal culling, front faces would be
    // dropped and back faces drawn.
    EXPECT_TRUE(view.invertCulling);
    EXPECT_EQ(view.pixelLightCount, 0);
    EXPECT_EQ(view.target.lock(), mirror->reflectionTexture());
  }
  EXPECT_TRUE(sawReflection);
  EXPECT_EQ(platform::QualitySettings::pixelLightCount, 3);
}

TEST_F(MirrorReflectionTest, CamerasAndTextureAreMadeOnceRemadeOnResizeAndGoWhenDisabled) {
  Camera* cam = MakeCamera();
  std::shared_ptr<platform::Material> material;
  MirrorReflection* mirror = MakeMirror({0, 0, 5}, {-90, 0, 0}, material);
  Frames(2);
  Camera* reflection = mirror->reflectionCameraFor(*cam);
  ASSERT_NE(reflection, nullptr);
  // This reference turns false when the camera is destroyed, so its end can be checked later
  // without touching the plain pointer.
  platform::Ref<Camera> first(reflection);
  EXPECT_EQ(reflection->gameObject().name, "Mirror Refl Camera id" + std::to_string(mirror->GetInstanceID()) + " for " +
                                               std::to_string(cam->GetInstanceID()));
  EXPECT_EQ(reflection->gameObject().hideFlags, platform::HideFlags::HideAndDontSave);
  EXPECT_FALSE(reflection->enabled()) << "it renders only when the mirror tells it";
  EXPECT_EQ(platform::FindObjectsOfType<Camera>().size(), 2u) << "the second draw reuses the camera";

  // A second camera gets a reflection camera of its own.
  GameObject* other = Make("Other Camera");
  auto* otherCam = other->AddComponent<Camera>();
  Frames(1);
  ASSERT_NE(mirror->reflectionCameraFor(*otherCam), nullptr);
  EXPECT_NE(mirror->reflectionCameraFor(*otherCam), reflection);

  // Holding the texture here keeps the object alive after the mirror has let go of it, so its
  // released state can still be read.
  const auto oldTexture = mirror->reflectionTexture();
  mirror->m_TextureSize = 128;
  Frames(1);
  EXPECT_NE(mirror->reflectionTexture(), oldTexture);
  EXPECT_EQ(mirror->reflectionTexture()->width(), 128);
  EXPECT_FALSE(oldTexture->IsCreated());
  mirror->m_TextureSize = 0;
  Frames(1);
  EXPECT_EQ(mirror->reflectionTexture()->width(), 1) << "a size below one is raised to one";

  // The checks follow without a frame between, so disabling must clean up at once. Enabling alone
  // is not enough to bring the camera and texture back: they are made at the next draw, hence the
  // frame below.
  mirror->SetEnabled(false);
  EXPECT_EQ(mirror->reflectionTexture(), nullptr);
  EXPECT_FALSE(first);
  EXPECT_EQ(mirror->reflectionCameraFor(*cam), nullptr);
  mirror->SetEnabled(true);
  Frames(1);
  EXPECT_NE(mirror->reflectionTexture(), nullptr);
  EXPECT_NE(mirror->reflectionCameraFor(*cam), nullptr);
}

TEST_F(MirrorReflectionTest, FacingMirrorsDoNotNestAndKeepWhatTheyGotAtTheirOwnDraw) {
  Camera* cam = MakeCamera();
  std::shared_ptr<platform::Material> frontMaterial;
  std::shared_ptr<platform::Material> backMaterial;
  MirrorReflection* front = MakeMirror({0, 0, 5}, {-90, 0, 0}, frontMaterial);
  // Behind the camera, facing the front mirror: only the front mirror's reflection sees it.
  MirrorReflection* back = MakeMirror({0, 0, -5}, {90, 0, 0}, backMaterial);
  Frames(1);

  Camera* reflection = front->reflectionCameraFor(*cam);
  ASSERT_NE(reflection, nullptr);
  EXPECT_TRUE(platform::RenderLog::WasDrawnBy(*reflection, *back->GetComponent<platform::Renderer>()));
  // The back mirror is drawn while the front one is rendering its reflection, and the guard makes
  // it skip its own. The main camera looks the other way, so the back mirror gets no texture from
  // that draw either.
  EXPECT_EQ(back->reflectionCameraFor(*reflection), nullptr) << "no reflection inside a reflection";
  EXPECT_EQ(back->reflectionTexture(), nullptr);
  // The identity shows that the back mirror never set its matrix.
  ExpectMatrixNear(backMaterial->GetMatrix("_ProjMatrix"), Matrix4x4(1.0f));

  // A flattened mirror skips its frame and leaves the guard clear for the others.
  back->transform().SetLocalScale({2, 0, 2});
  // A scale of zero along one axis leaves a transform that cannot be inverted. The front mirror is
  // the one the main camera draws, so it has to be flat for that path to run.
  front->transform().SetLocalScale({2, 0, 2});
  Frames(1);
  front->transform().SetLocalScale({2, 2, 2});
  // Counted after the flat frame, so the one extra render belongs to the restored mirror. A guard
  // left set by the skipped frame would keep the count unchanged.
  const int before = platform::RenderLog::RenderCount(*reflection);
  Frames(1);
  EXPECT_EQ(platform::RenderLog::RenderCount(*reflection), before + 1);
}

}  // namespace
