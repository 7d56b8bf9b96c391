/*
 * Builds small scenes of cameras and renderers, runs frames and checks which camera drew what. Two
 * records are compared: a Watcher beside the renderer notes the camera that is current in its
 * callback, and RenderLog tells afterwards which views the latest frame held. The same callback
 * lets tests render a second camera or destroy objects in the middle of a view. The material tests
 * follow the instance that material() makes from a shared material, also after the renderer is
 * copied or its list is reassigned.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/material.h"
#include "platform/render/render_log.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

// Notes every camera that is about to draw its object.
class Watcher : public Behaviour {
 public:
  std::vector<std::string> seenBy;
  std::function<void()> onRender;
  // The name is noted before onRender runs, so a render nested inside the hook adds its entry
  // after this one.
  void OnWillRenderObject() override {
    Camera* c = Camera::current();
    seenBy.push_back(c ? c->name() : "none");
    if (onRender) onRender();
  }
};

class RendererTest : public testsupport::EngineTest {
 protected:
  // The tag is what lets Camera::main() find the camera; several cameras in one test may carry it.
  Camera* MakeCamera(const std::string& name, Vector3 at) {
    GameObject* go = Make(name, at);
    go->tag = "MainCamera";
    return go->AddComponent<Camera>();
  }
  // The Watcher has to sit on the same object as the Renderer to get that renderer's callback.
  std::pair<Renderer*, Watcher*> MakeDrawn(const std::string& name, Vector3 at, int layer = 0) {
    GameObject* go = Make(name, at);
    go->layer = layer;
    return {go->AddComponent<Renderer>(), go->AddComponent<Watcher>()};
  }
};

TEST_F(RendererTest, EveryCameraThatDrawsAVisibleRendererAnnouncesItself) {
  MakeCamera("A", {0, 0, -10});
  Camera* b = MakeCamera("B", {0, 0, -20});
  b->depth = -1;  // renders first
  auto [box, watcher] = MakeDrawn("Box", {0, 0, 0});
  // The cameras at z -10 and -20 look towards +z, so an object at z -50 is behind both.
  auto [behind, behindWatcher] = MakeDrawn("Behind", {0, 0, -50});
  auto [masked, maskedWatcher] = MakeDrawn("Masked", {0, 0, 0}, 4);
  b->cullingMask = ~(1 << 4);
  // B's mask is already set, so this must yield A: otherwise A would still draw layer 4 and Masked
  // would have been seen.
  Camera* a = Camera::main();
  a->cullingMask = ~(1 << 4);

  EXPECT_FALSE(box->isVisible());
  Frames(1);
  EXPECT_EQ(watcher->seenBy, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(behindWatcher->seenBy.empty());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_TRUE(maskedWatcher->seenBy.empty());
  EXPECT_EQ(Camera::current(), nullptr);

  box->SetEnabled(false);
  b->SetEnabled(false);  // a disabled camera renders only when asked
  watcher->seenBy.clear();
  Frames(1);
  EXPECT_TRUE(watcher->seenBy.empty());
  box->SetEnabled(true);
  b->Render();
  EXPECT_EQ(watcher->seenBy, (std::vector<std::string>{"B"}));
  EXPECT_TRUE(RenderLog::WasDrawnBy(*b, *box));
  EXPECT_FALSE(RenderLog::WasDrawnBy(*b, *masked));
  Frames(3);
  EXPECT_FALSE(RenderLog::WasDrawnBy(*b, *box));  // the log holds the latest frame only
  // One, not three: the count also starts again with each frame.
  EXPECT_EQ(RenderLog::RenderCount(*a), 1);
}

TEST_F(RendererTest, ANestedRenderFromACallbackIsRecordedAndTheOuterViewGoesOn) {
  Camera* main = MakeCamera("Main", {0, 0, -10});
  GameObject* probeObject = Make("Probe", {0, 0, -5});
  Camera* probe = probeObject->AddComponent<Camera>();
  // Disabled, so the probe draws only through the explicit Render() call in the callback.
  probe->SetEnabled(false);
  probe->targetTexture = std::make_shared<RenderTexture>(64, 64, 16);
  auto [mirror, mirrorWatcher] = MakeDrawn("Mirror", {0, 0, 0});
  auto [other, otherWatcher] = MakeDrawn("Other", {1, 0, 0});
  bool inside = false;
  // The probe sees the mirror too, so its render comes back into this same callback. The flag has
  // to be set before Render(), or the two would call each other without end.
  mirrorWatcher->onRender = [&, p = Ref<Camera>(probe)] {
    if (inside || !p) return;  // no reflection of a reflection
    inside = true;
    // The flag is global state that a view picks up when it renders, so it is set just around the
    // nested call and put back before the outer view goes on.
    GL::invertCulling = true;
    p->Render();
    GL::invertCulling = false;
    inside = false;
    EXPECT_EQ(Camera::current()->name(), "Main");
  };
  Frames(1);
  // Mirror is handled first in Main's view and starts the probe there. The probe then announces
  // itself to both objects before Main gets to Other, which is why the two orders differ.
  EXPECT_EQ(mirrorWatcher->seenBy, (std::vector<std::string>{"Main", "Probe"}));
  EXPECT_EQ(otherWatcher->seenBy, (std::vector<std::string>{"Probe", "Main"}));
  // Views are listed in the order they begin: Main is entry 0 although the probe's view ends
  // first.
  ASSERT_EQ(RenderLog::Views().size(), 2u);
  EXPECT_FALSE(RenderLog::Views()[0].invertCulling);
  EXPECT_TRUE(RenderLog::Views()[1].invertCulling);
  EXPECT_EQ(RenderLog::Views()[1].target.lock(), probe->targetTexture);
  EXPECT_EQ(probe->targetTexture->renderCount(), 1);
  EXPECT_EQ(RenderLog::Drawn(0).size(), 2u);
  EXPECT_TRUE(RenderLog::WasDrawnBy(*main, *other));
}

TEST_F(RendererTest, ACallbackThatDestroysItsObjectOrAnotherCameraIsSafe) {
  MakeCamera("Main", {0, 0, -10});
  Camera* second = MakeCamera("Second", {0, 0, -12});
  auto [doomed, watcher] = MakeDrawn("Doomed", {0, 0, 0});
  auto [other, otherWatcher] = MakeDrawn("Other", {0, 0, 1});
  // The object itself goes last, because the captures live in its Watcher's onRender and must not
  // be read once that component is gone.
  watcher->onRender = [go = &doomed->gameObject(), cam = Ref<Camera>(second)] {
    if (cam) DestroyImmediate(&cam->gameObject());
    DestroyImmediate(go);
  };
  Frames(2);
  // One entry per frame, both from Main: Second also faces Other, but is destroyed before its turn
  // in the first frame.
  EXPECT_EQ(otherWatcher->seenBy, (std::vector<std::string>{"Main", "Main"}));
}

TEST_F(RendererTest, MaterialsHoldNamedPropertiesAndInstancesAreOwnCopies) {
  auto shared = std::make_shared<Material>("Mirror", std::vector<std::string>{"_ReflectionTex"});
  EXPECT_TRUE(shared->HasProperty("_ReflectionTex"));
  EXPECT_FALSE(shared->HasProperty("_ProjMatrix"));
  // Unset properties read as defaults: identity for a matrix, null for a texture, and further down
  // zero for a float and clear for a colour.
  EXPECT_EQ(shared->GetMatrix("_ProjMatrix"), Matrix4x4(1.0f));
  EXPECT_EQ(shared->GetTexture("_ReflectionTex"), nullptr);
  auto tex = std::make_shared<RenderTexture>(32, 32, 16);
  shared->SetTexture("_ReflectionTex", tex);
  shared->SetMatrix("_ProjMatrix", Matrix4x4(2.0f));
  EXPECT_EQ(shared->GetTexture("_ReflectionTex"), tex);
  EXPECT_EQ(shared->GetMatrix("_ProjMatrix"), Matrix4x4(2.0f));
  EXPECT_FLOAT_EQ(shared->GetFloat("_ProjMatrix"), 0.0f);  // another type reads as unset

  Renderer* a = Make("A")->AddComponent<Renderer>();
  Renderer* b = Make("B")->AddComponent<Renderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first material() call gives the renderer an instance of its own, so the red reaches
  // neither the shared material nor B. Later calls return that same instance.
  a->material()->SetColor("_Color", Color::red());
  EXPECT_EQ(a->material(), a->material());
  EXPECT_NE(a->material(), shared);
  EXPECT_EQ(shared->GetColor("_Color"), Color::clear());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(Make("C")->AddComponent<Renderer>()->material(), nullptr);
}

}  // namespace

namespace {

using namespace platform;

// A reflected view as planar mirrors build it: the real camera's view times the reflection through
// the mirror plane, and a projection whose near plane is the mirror. Objects in front of the mirror
// are drawn; objects behind it are clipped away.
TEST_F(RendererTest, AReflectedViewWithAnObliqueNearPlaneDrawsOnlyWhatIsInFrontOfTheMirror) {
  Camera* eye = MakeCamera("Eye", {0, 5, -10});
  eye->transform().LookAt(Vector3{0, 0, 0});
  Camera* reflection = Make("Reflection")->AddComponent<Camera>();
  reflection->SetEnabled(false);
  auto [front, frontWatcher] = MakeDrawn("Front", {0, 1, 0});
  auto [back, backWatcher] = MakeDrawn("Back", {0, -3, 0});
  // Small extents keep both boxes clear of the mirror plane at y = 0, so neither is cut by it.
  front->localBounds.extents = back->localBounds.extents = {0.2f, 0.2f, 0.2f};

  const Vector3 n = Vec3::up;  // mirror through the origin, facing up
  const Vector4 plane(n, 0.0f);
  Matrix4x4 reflect(1.0f);
  // Builds I - 2nnT, indexed column first. With n = (0, 1, 0) just the y diagonal changes, 1 - 2 =
  // -1, so (0, 1, 0) maps to (0, -1, 0). The fourth column stays without translation since the
  // plane passes through the origin.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row) reflect[col][row] = (col == row ? 1.0f : 0.0f) - 2.0f * plane[row] * plane[col];
  // The reflection stands on the right so that it acts on world points before the eye's view does.
  reflection->SetWorldToCameraMatrix(eye->worldToCameraMatrix() * reflect);
  const Matrix4x4 view = reflection->worldToCameraMatrix();
  // The oblique projection wants the plane in camera space, so a point on the mirror and its
  // normal go through the reflected view. The reflected eye is at (0, -5, -10), five below the
  // plane, which makes the plane's w -5.
  const Vector3 cpos = Mat4::MultiplyPoint3x4(view, Vec3::zero);
  const Vector3 cnormal = Vec3::Normalize(Mat4::MultiplyVector(view, n));
  reflection->SetProjectionMatrix(eye->CalculateObliqueMatrix(Vector4(cnormal, -Vec3::Dot(cpos, cnormal))));

  // Without the oblique plane both would show: the back object's image lies in the view too.
  EXPECT_GT(eye->WorldToViewportPoint({0, 3, 0}).z, 0.0f);
  reflection->Render();
  EXPECT_TRUE(RenderLog::WasDrawnBy(*reflection, *front));
  EXPECT_FALSE(RenderLog::WasDrawnBy(*reflection, *back));
}

}  // namespace

namespace {

using namespace platform;

TEST_F(RendererTest, ACopiedRendererMakesItsOwnMaterialInstance) {
  auto shared = std::make_shared<Material>();
  GameObject* original = Make("Crate");
  Renderer* r = original->AddComponent<Renderer>();
  r->SetSharedMaterial(shared);
  r->material()->SetFloat("_Glow", 1.0f);
  // The copy is taken while the original already holds an instance; sharing it would turn the 1
  // below into a 5.
  Renderer* copy = GameObject::Instantiate(*original)->GetComponent<Renderer>();
  copy->material()->SetFloat("_Glow", 5.0f);
  EXPECT_FLOAT_EQ(r->material()->GetFloat("_Glow"), 1.0f);
  EXPECT_FLOAT_EQ(copy->material()->GetFloat("_Glow"), 5.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.0f);
}

}  // namespace

namespace {

using namespace platform;

// The instance belongs to the renderer; a material assigned to the list afterwards is someone
// else's asset and gets an instance of its own before it is changed.
TEST_F(RendererTest, AMaterialAssignedAfterTheInstanceWasMadeIsNotChangedThroughIt) {
  Renderer* r = Make("Crate")->AddComponent<Renderer>();
  r->SetSharedMaterial(std::make_shared<Material>());
  r->material()->SetFloat("_Glow", 1.0f);
  auto other = std::make_shared<Material>();
  // The list is written directly, without SetSharedMaterial, so material() itself has to notice
  // that the entry is no longer its instance.
  r->sharedMaterials = {other};
  r->material()->SetFloat("_Glow", 5.0f);
  EXPECT_FLOAT_EQ(other->GetFloat("_Glow"), 0.0f);
  EXPECT_FLOAT_EQ(r->material()->GetFloat("_Glow"), 5.0f);
  EXPECT_EQ(r->material(), r->material());
}

}  // namespace
