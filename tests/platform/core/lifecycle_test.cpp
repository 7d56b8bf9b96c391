/*
 * Pins down the order in which behaviours receive their callbacks, from being added to an object,
 * through the passes of a frame, to teardown. Tracer appends "label.callback" strings to the
 * vector g_trace points at, which the fixture owns, and the tests compare that vector whole, so a
 * missing, extra or reordered callback fails them. Further small behaviours change the scene from
 * inside their own callbacks, by destroying, adding, reparenting or creating objects, to check how
 * the engine copes in the middle of a pass or a teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;

// Points at the running test's trace. It is null outside a test, and the Note methods then record
// nothing.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public platform::Behaviour {
 public:
  std::string label = "t";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The label is read at the time of the call, so callbacks that run inside AddComponent are
  // recorded under the default "t", before a caller can set another label.
  void Note(const char* what) {
    if (g_trace) g_trace->push_back(label + "." + what);
  }
};

class Early : public Tracer {
 public:
  // Lower values run first, so this comes ahead of a plain Tracer, which keeps the default order.
  int ExecutionOrder() const override { return -100; }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace = &trace;
  }
  void TearDown() override {
    // The base teardown runs while g_trace is still set, so callbacks it may trigger still have a
    // live vector to write to. The pointer is cleared before the fixture and its vector go away.
    EngineTest::TearDown();
    g_trace = nullptr;
  }
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateAndUpdate) {
  GameObject* go = Make("a");
  go->AddComponent<Tracer>();
  // Awake and OnEnable run inside AddComponent on an active object; Start waits for the next
  // frame.
  EXPECT_EQ(trace, (Trace{"t.Awake", "t.OnEnable"}));
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsOnlyWhileEnabled) {
  GameObject* go = Make("a");
  go->SetActive(false);
  auto* t = go->AddComponent<Tracer>();
  t->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  // Activation wakes even a disabled component, but OnEnable and Start hold back until it is
  // enabled too.
  EXPECT_EQ(trace, (Trace{"t.Awake"}));
  Frames(1);
  EXPECT_EQ(trace, (Trace{"t.Awake"}));
  t->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(trace, (Trace{"t.Awake", "t.OnEnable", "t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndDestroyCallsOnDestroyOnce) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c");
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Tracer>()->label = "c";
  Frames(1);
  trace.clear();
  parent->SetActive(false);
  // Only the parent was switched off; the child's component is disabled because its object is no
  // longer active in the hierarchy.
  EXPECT_EQ(trace, (Trace{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnEnable"}));
  trace.clear();
  platform::Destroy(parent);
  Frames(1);
  // Destroy takes effect at the end of the frame, so the child still gets all three passes first.
  EXPECT_EQ(trace, (Trace{"c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerPriorityFirstThenCreationOrder) {
  Make("a")->AddComponent<Tracer>()->label = "a";
  Make("b")->AddComponent<Early>()->label = "b";
  Make("c")->AddComponent<Tracer>()->label = "c";
  // Drops the Awake and OnEnable entries, which follow the order of adding and not the execution
  // order.
  trace.clear();
  Frames(1);
  ASSERT_GE(trace.size(), 3u);
  // All three Start calls come before any other pass, with b first for its -100 and then a and c
  // as created.
  EXPECT_EQ((Trace{trace[0], trace[1], trace[2]}), (Trace{"b.Start", "a.Start", "c.Start"}));
}

TEST_F(LifecycleTest, HandleReadsEmptyOnlyAfterTheEndOfTheFrame) {
  GameObject* go = Make("a");
  auto* t = go->AddComponent<Tracer>();
  platform::Ref<GameObject> goRef(go);
  platform::Ref<Tracer> tRef(t);
  platform::Destroy(go);
  // The object is only marked for destruction here, so the handle still resolves until the frame
  // ends.
  EXPECT_TRUE(goRef);
  EXPECT_TRUE(go->isDestroying());
  Frames(1);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(tRef);
  EXPECT_EQ(tRef.get(), nullptr);
  // The slot is reused by a new object; the old handle stays empty.
  GameObject* other = Make("b");
  EXPECT_FALSE(goRef);
  // If the new object has taken over the old index, the handle must still give null; with a
  // different index the expression is null anyway.
  EXPECT_EQ(goRef.index() == other->GetInstanceID() ? goRef.get() : nullptr, nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  platform::Ref<GameObject> r(Make("a"));
  platform::Destroy(r.get(), 0.5f);
  Seconds(0.4f);
  EXPECT_TRUE(r);
  Seconds(0.2f);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
  GameObject* go = Make("a");
  auto* t = go->AddComponent<Tracer>();
  platform::Ref<Tracer> tRef(t);
  trace.clear();
  platform::Destroy(t);
  Frames(1);
  EXPECT_FALSE(tRef);
  // Destroying a component leaves its object in place, which the next step then removes without
  // waiting for a frame.
  EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
  platform::Ref<GameObject> goRef(go);
  platform::DestroyImmediate(go);
  EXPECT_FALSE(goRef);
}

}  // namespace

namespace {

// Teardown callbacks that change the components or the hierarchy of what is being destroyed.
class SiblingKiller : public platform::Behaviour {
 public:
  platform::Ref<platform::Behaviour> sibling;
  void OnDestroy() override {
    // Runs while the owner is itself being torn down, so the sibling may already have had its own
    // OnDestroy.
    if (sibling) platform::DestroyImmediate(sibling.get());
  }
};

class LateAdder : public platform::Behaviour {
 public:
  // Adds a component to an object already on its way out. The label is set through the result, so
  // AddComponent must return a component even then.
  void OnDisable() override { gameObject().AddComponent<Tracer>()->label = "late"; }
};

class ChildSaver : public platform::Behaviour {
 public:
  platform::Ref<GameObject> child;
  platform::Ref<GameObject> newParent;
  void OnDestroy() override {
    // Tries to move the child out while its parent is being destroyed.
    if (child && newParent) child->transform().SetParent(&newParent->transform());
  }
};

class Spawner : public platform::Behaviour {
 public:
  // Creates a root object in the middle of a teardown.
  void OnDestroy() override { GameObject::Create("left behind"); }
};

TEST_F(LifecycleTest, TeardownCallbacksMayDestroyOrAddComponentsOfTheDyingObject) {
  GameObject* go = Make("a");
  auto* s = go->AddComponent<Tracer>();
  s->label = "s";
  go->AddComponent<SiblingKiller>()->sibling = s;
  go->AddComponent<Tracer>()->label = "u";
  GameObject* child = Make("child");
  child->transform().SetParent(&go->transform());
  child->AddComponent<LateAdder>();
  child->AddComponent<Tracer>()->label = "w";
  child->AddComponent<Tracer>()->label = "x";
  trace.clear();
  platform::Ref<GameObject> ref(go);
  platform::Ref<GameObject> childRef(child);
  platform::DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // All OnDisable calls come before the first OnDestroy, parent before child. The killed sibling
  // "s" gets OnDestroy just once, and the component added late gets no callback, since neither a
  // "t." nor a "late." entry appears.
  EXPECT_EQ(trace, (Trace{"s.OnDisable", "u.OnDisable", "w.OnDisable", "x.OnDisable", "s.OnDestroy", "u.OnDestroy",
                          "w.OnDestroy", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingOutOfADyingObjectIsRefused) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c");
  child->transform().SetParent(&parent->transform());
  GameObject* other = Make("o");
  auto* saver = parent->AddComponent<ChildSaver>();
  saver->child = child;
  saver->newParent = other;
  platform::Ref<GameObject> childRef(child);
  platform::DestroyImmediate(parent);
  // The child dies with its old parent, and the refused move leaves the new parent without
  // children.
  EXPECT_FALSE(childRef);
  EXPECT_EQ(other->transform().childCount(), 0);
  EXPECT_TRUE(Logged("SetParent"));
  Frames(1);
}

TEST_F(LifecycleTest, ASecondTransformIsRefused) {
  GameObject* go = Make("a");
  EXPECT_EQ(go->AddComponent<platform::Transform>(), nullptr);
  // The one component is the transform the object was created with.
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_TRUE(Logged("exactly one transform"));
}

TEST_F(LifecycleTest, ObjectsCreatedWhileTheSceneIsTornDownGoWithIt) {
  Make("a")->AddComponent<Spawner>();
  platform::Engine::Get().Reset();
  // The object that Spawner created during the reset must be gone as well.
  EXPECT_TRUE(platform::Engine::Get().SceneObjects().empty());

  platform::SceneManager::RegisterScene("A", [] { GameObject::Create("fromA")->AddComponent<Spawner>(); });
  platform::SceneManager::RegisterScene("B", [] { GameObject::Create("fromB"); });
  platform::SceneManager::LoadSceneNow("A");
  // Loading B tears down A, whose Spawner then creates "left behind"; that object must go with A
  // while B's own object stays.
  platform::SceneManager::LoadSceneNow("B");
  EXPECT_EQ(GameObject::Find("left behind"), nullptr);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
}

}  // namespace

namespace {

class Chained : public platform::Behaviour {
 public:
  platform::Ref<GameObject> next;
  void OnDestroy() override {
    // Queues the next object while the engine is already working through its destroys.
    if (next) platform::Destroy(next.get());
  }
};

// A destroy asked for from OnDestroy runs in the same end of frame; delayed ones keep waiting.
TEST_F(LifecycleTest, DestroysAskedForWhileDestroyingRunInTheSameFrameAndDelayedOnesWait) {
  GameObject* a = Make("a");
  platform::Ref<GameObject> b(Make("b"));
  platform::Ref<GameObject> later(Make("later"));
  platform::Ref<GameObject> latest(Make("latest"));
  a->AddComponent<Chained>()->next = b;
  // Queued ahead of the 1 s destroy although it is due after it, so the outcome has to follow the
  // due time and not the order of the requests.
  platform::Destroy(latest.get(), 2.0f);
  platform::Destroy(later.get(), 1.0f);
  platform::Ref<GameObject> aRef(a);
  platform::Destroy(a);
  Frames(1);
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(b);
  EXPECT_TRUE(later);
  EXPECT_TRUE(latest);
  Seconds(1.0f);
  EXPECT_FALSE(later);
  EXPECT_TRUE(latest);
  Seconds(1.0f);
  EXPECT_FALSE(latest);
}

}  // namespace

namespace {

// Only Update and Start, so it sits in some frame passes and not others.
class Updater : public platform::Behaviour {
 public:
  std::string label;
  platform::Ref<platform::Behaviour> destroy;  // destroyed at once by the first Update
  platform::Ref<GameObject> deactivate;        // deactivated by the first Update
  // A plain pointer with no check for a destroyed object, so the target must still exist when the
  // first Update runs.
  GameObject* addTo = nullptr;                 // gets a new Updater in the first Update
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (destroy) platform::DestroyImmediate(destroy.get());
    if (deactivate) deactivate->SetActive(false);
    if (addTo) addTo->AddComponent<Updater>()->label = "new";
    // Clearing the requests makes them act once; with addTo left set, every later Update would add
    // another Updater.
    destroy.reset();
    deactivate.reset();
    addTo = nullptr;
  }

 private:
  void Note(const char* what) {
    if (g_trace) g_trace->push_back(label + "." + what);
  }
};

class LateOne : public Updater {
 public:
  // Places these after behaviours of default order, so their Update is still to come when "first"
  // removes or deactivates them.
  int ExecutionOrder() const override { return 10; }
};

// Changes made by a behaviour during a pass reach the pass at once for what goes away, and at the
// next frame for what is added; a behaviour that implements no pass is never visited by one.
TEST_F(LifecycleTest, APassSeesRemovalsAtOnceAndAdditionsFromTheNextFrame) {
  GameObject* go = Make("go");
  auto* first = go->AddComponent<Updater>();
  first->label = "first";
  auto* doomed = Make("doomed")->AddComponent<LateOne>();
  doomed->label = "doomed";
  auto* hidden = Make("hidden")->AddComponent<LateOne>();
  hidden->label = "hidden";
  auto* last = Make("last")->AddComponent<LateOne>();
  last->label = "last";
  go->AddComponent<Tracer>()->label = "tracer";
  // Gets the Start calls out of the way, so the trace below holds only the two frames under test.
  Frames(1);
  trace.clear();
  first->destroy = doomed;
  first->deactivate = &hidden->gameObject();
  first->addTo = go;
  Frames(2);
  // In the first frame "doomed" and "hidden" already miss their Update, and "new" does not appear.
  // In the second, "new" starts and updates after "tracer" but before "last", whose order is 10.
  EXPECT_EQ(trace, (Trace{"tracer.FixedUpdate", "first.Update", "tracer.Update", "last.Update", "tracer.LateUpdate",
                          "new.Start", "tracer.FixedUpdate", "first.Update", "tracer.Update", "new.Update",
                          "last.Update", "tracer.LateUpdate"}))
      << ::testing::PrintToString(trace);
}

}  // namespace

namespace {

class HiddenUpdate : public platform::Behaviour {
 public:
  int updates = 0;

 protected:
  // C++ checks access against the static type used in a call, so a virtual call through the base
  // class can reach this override.
  void Update() override { ++updates; }
};

// A class that keeps its callback out of view still has it called.
TEST_F(LifecycleTest, ACallbackDeclaredProtectedStillRuns) {
  // The set of passes is worked out at compile time from the callbacks a class overrides: the
  // protected Update must count, and Updater, which has no FixedUpdate, must not be in the fixed
  // pass.
  static_assert(platform::Behaviour::PassesOf<HiddenUpdate>() & platform::Behaviour::kUpdatePass);
  static_assert(!(platform::Behaviour::PassesOf<Updater>() & platform::Behaviour::kFixedPass));
  auto* h = Make("h")->AddComponent<HiddenUpdate>();
  Frames(2);
  EXPECT_EQ(h->updates, 2);
}

}  // namespace
