/*
 * Advances the simulation one frame at a time and carries scene objects from creation through
 * callbacks to deletion. Step moves the clocks, then runs Starts, fixed steps, update passes,
 * subsystem hooks, deferred destroys and scene loads in a fixed order. New behaviours are entered
 * in per-pass lists sorted by execution order, which the passes walk by index while callbacks add
 * or remove entries. Because callbacks may destroy nearly anything, walks over objects and
 * components hold Ref handles and check them again before each call. Per-behaviour flags such as
 * awoken_, started_ and enabledCalled_ are set before their callback runs, so a nested call does
 * not repeat it.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_map>

#include "platform/core/application.h"
#include "platform/core/call_scheduler.h"
#include "platform/core/debug.h"
#include "platform/core/engine_assert.h"
#include "platform/core/gizmos.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/routine_runner.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scratch_lists.h"
#include "platform/core/time.h"

namespace platform {

// An exception that leaves a routine's body ends the process; it is not handed on to whoever
// resumes or awaits the routine.
void RoutinePromise::unhandled_exception() { std::terminate(); }

struct Engine::Impl {
  // Scaled and unscaled clocks in double precision; Time mirrors them as floats.
  double scaledNow = 0.0;
  double unscaledNow = 0.0;
  // Moves by whole fixed steps only, so it normally trails scaledNow by the part still in
  // fixedAccumulator.
  double fixedNow = 0.0;
  // Scaled time not yet used up by fixed steps. With 0.02 s steps and frames of 0.0167 s, the
  // first frame runs no step; the second reaches 0.0333, runs one and carries 0.0133 over.
  double fixedAccumulator = 0.0;
  float lastTimeScale = 1.0f;  // the last usable Time::timeScale, kept when a bad one is set

  // Breaks ties between behaviours of equal execution order. Reset does not restart it, so numbers
  // stay unique for the life of the process.
  uint64_t nextComponentSeq = 1;

  // Live scene behaviours ordered by (execution order, creation order): every one (for Start), and
  // per frame pass those that implement it. A behaviour that goes away leaves a hole, so a pass
  // under way walks on safely; holes are closed and order restored before the next pass.
  struct BehaviourList {
    // Raw pointers, null where a behaviour was removed. A behaviour must leave every list before
    // its memory is freed.
    std::vector<Behaviour*> items;
    size_t holes = 0;
    bool unsorted = false;
    void Add(Behaviour& b);
    void Remove(const Behaviour& b);
    void Prepare();
  };
  static constexpr size_t kAll = 0;  // then one list per pass, in Pass order
  std::array<BehaviourList, 5> lists;
  int unstarted = 0;  // awoken behaviours not started yet: the Start pass runs only while some are

  CallScheduler calls;
  RoutineRunner routines;
  SceneLoader scenes;

  // The target is a handle, so an object that is destroyed earlier by another path is skipped when
  // its time comes.
  struct PendingDestroy {
    Ref<Object> target;
    double at = 0.0;  // scaled time
  };
  std::vector<PendingDestroy> destroys;
  std::vector<PendingDestroy> destroysDue;  // reused every frame
  // Not owned. The order here is the order in which hooks run.
  std::vector<Subsystem*> subsystems;

  // Removes `b` from every list; `sweep` instead removes every behaviour of a destroyed object.
  void Forget(const Behaviour& b);
  void ForgetDestroyed();
  // A time scale that is not finite or is negative is refused, a huge one bounded, with a warning.
  void CheckTimeScale();
  // By index: a hook may register another subsystem (first use of a part of the engine).
  template <class F>
  void ForEachSubsystem(F&& f) {
    // The size is read again each round, so a subsystem registered by a hook still gets this same
    // hook in this walk.
    for (size_t i = 0; i < subsystems.size(); ++i) f(subsystems[i]);
  }
};

// The values are used as indexes: value p selects kPassBits[p] and lists[p + 1]. Reordering them
// means reordering kPassBits as well.
enum class Engine::Pass : uint8_t { Fixed, Update, Late, GUI };

namespace {
constexpr uint8_t kPassBits[4] = {Behaviour::kFixedPass, Behaviour::kUpdatePass, Behaviour::kLatePass,
                                  Behaviour::kGUIPass};
}  // namespace

namespace detail {
double ScaledNow() { return Engine::Get().impl_->scaledNow; }
double UnscaledNow() { return Engine::Get().impl_->unscaledNow; }
int FrameNow() { return Time::frameCount; }
bool AwaitRoutine(uint64_t awaited, RoutinePromise& waiter) {
  return Engine::Get().impl_->routines.Await(awaited, waiter);
}
}  // namespace detail

namespace {
// Eight steps of 0.02 s cover 0.16 s of scaled time; Step drops the whole steps a longer frame
// would still owe.
constexpr int kMaxFixedSteps = 8;
// Above this, one frame would ask for more fixed steps than any frame can run.
constexpr float kMaxTimeScale = 100.0f;

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Pre-order list of a subtree.
template <class GO>
void CollectTree(GO* root, std::vector<GO*>& out) {
  // A parent always comes before its descendants; DestroyObjectTree walks the result backwards to
  // delete children first.
  out.push_back(root);
  for (Transform* c : root->transform().children()) CollectTree<GO>(&c->gameObject(), out);
}
}  // namespace

// ---- Impl -------------------------------------------------------------------------------------

void Engine::Impl::BehaviourList::Add(Behaviour& b) {
  // An equal order needs no sort, because the newcomer has the higher creation number. Appending
  // order 10 after 0 keeps the list sorted, appending -5 does not. If the last entry is a hole
  // there is no order to compare with, so a sort is asked for.
  if (!items.empty() && (!items.back() || b.order_ < items.back()->order_)) unsorted = true;
  items.push_back(&b);
}

// Leaves a null instead of erasing, since erasing would shift later items under a pass that walks
// by index. A behaviour that is not listed, such as one on a template, changes nothing.
void Engine::Impl::BehaviourList::Remove(const Behaviour& b) {
  auto it = std::find(items.begin(), items.end(), &b);
  if (it == items.end()) return;
  *it = nullptr;
  ++holes;
}

void Engine::Impl::BehaviourList::Prepare() {
  if (holes) {
    // Holes must go before the sort, whose comparison dereferences both pointers.
    std::erase(items, nullptr);
    holes = 0;
  }
  if (unsorted) {
    std::stable_sort(items.begin(), items.end(), [](const Behaviour* a, const Behaviour* b) {
      if (a->order_ != b->order_) return a->order_ < b->order_;
      return a->creationSeq() < b->creationSeq();
    });
    unsorted = false;
  }
}

// Must run before `b` is freed. It also takes `b` out of the count of waiting Starts, which would
// otherwise stay above zero and keep the Start pass running.
void Engine::Impl::Forget(const Behaviour& b) {
  if (b.awoken_ && !b.started_) --unstarted;
  lists[kAll].Remove(b);
  for (size_t p = 0; p < 4; ++p)
    if (b.passes_ & kPassBits[p]) lists[p + 1].Remove(b);
}

// One sweep over all lists replaces a search for each behaviour of a dying tree. It reads the
// owner's destroyed_ mark, so it must run before the objects are deleted.
void Engine::Impl::ForgetDestroyed() {
  for (BehaviourList& list : lists) {
    const bool all = &list == &lists[kAll];
    for (Behaviour*& b : list.items) {
      if (!b || !b->gameObject().destroyed_) continue;
      // Counted in the kAll list only, as the same behaviour may also sit in several pass lists.
      if (all && b->awoken_ && !b->started_) --unstarted;
      b = nullptr;
      ++list.holes;
    }
  }
}

void Engine::Impl::CheckTimeScale() {
  float& scale = Time::timeScale;
  // NaN compares unequal to everything, so it gets past this early exit and is refused below. A
  // refused or bounded value is written back, so the next frame leaves here without a second
  // warning.
  if (scale == lastTimeScale) return;
  if (!std::isfinite(scale) || scale < 0.0f) {
    Debug::LogWarning("Time.timeScale " + Number(scale) + " refused: it must be a finite number of 0 or more; kept " +
                      Number(lastTimeScale));
    scale = lastTimeScale;
    return;
  }
  if (scale > kMaxTimeScale) {
    Debug::LogWarning("Time.timeScale " + Number(scale) + " is bounded to " + Number(kMaxTimeScale));
    scale = kMaxTimeScale;
  }
  lastTimeScale = scale;
}

// ---- Engine -----------------------------------------------------------------------------------

Engine& Engine::Get() {
  // Never destroyed: objects may outlive static subsystems at process exit otherwise.
  static Engine* engine = [] {
    detail::Registry::Get();
    return new Engine();
  }();
  return *engine;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

CallScheduler& Engine::calls() { return impl_->calls; }
RoutineRunner& Engine::routines() { return impl_->routines; }
SceneLoader& Engine::scenes() { return impl_->scenes; }

// DestroyAllObjects looks at this handle on root objects only, so a marked child still goes when
// its unmarked root does.
void Engine::MarkPersistent(GameObject& go) { go.scene_ = Scene::kPersistentHandle; }

void Engine::QuitSubsystems() {
  impl_->ForEachSubsystem([](Subsystem* s) { s->Quit(); });
}

// Registering the same subsystem twice has no effect, so its hooks run once per walk.
void Engine::AddSubsystem(Subsystem* s) {
  if (std::find(impl_->subsystems.begin(), impl_->subsystems.end(), s) == impl_->subsystems.end())
    impl_->subsystems.push_back(s);
}

// Inactive objects are included; those already marked by a teardown under way are not. The
// pointers are a snapshot and hold only until something is destroyed.
std::vector<GameObject*> Engine::SceneObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (GameObject* go : objects_)
    if (!go->isTemplate() && !go->destroyed_) out.push_back(go);
  return out;
}

// The raw pointer put in objects_ is the owning one; DestroyObjectTree deletes it. Scene objects
// belong to the scene active at this moment.
GameObject* Engine::NewObject(std::string name, bool isTemplate, uint32_t reservedSlot) {
  auto* go = new GameObject(std::move(name), isTemplate, reservedSlot);
  go->scene_ = isTemplate ? Scene::kTemplateHandle : impl_->scenes.active().handle;
  objects_.push_back(go);
  return go;
}

namespace {
// Handles to the behaviours of one object, in component order.
void BehavioursOf(const GameObject& go, std::vector<Ref<Behaviour>>& out) {
  out.clear();
  for (auto& c : go.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
}

// Activation walks run every time a pooled object is taken or put back, and nest through the
// callbacks they call.
template <class T>
ScratchLists<T>& Scratch() {
  static ScratchLists<T> lists;
  return lists;
}

}  // namespace

// Awake (first time) and OnEnable for the behaviours of one object that has just become active.
void Engine::WakeObject(GameObject& go) {
  ScratchLists<Ref<Behaviour>>::Lease list(Scratch<Ref<Behaviour>>());
  BehavioursOf(go, *list);
  for (auto& r : *list) {
    // Checked again for each behaviour: an earlier Awake or OnEnable may have removed this one or
    // switched the object off. Those skipped are woken by a later activation.
    Behaviour* b = r.get();
    if (!b || !go.activeInHierarchy()) continue;
    WakeBehaviour(*b);
  }
}

// Awake runs once in a behaviour's life, even if it is disabled; OnEnable runs only if it is
// enabled and not already counted as enabled.
void Engine::WakeBehaviour(Behaviour& b) {
  // Awake may destroy `b` itself, so the handle is tested before `b` is touched again.
  Ref<Behaviour> ref(&b);
  if (!b.awoken_) {
    b.awoken_ = true;
    ++impl_->unstarted;
    b.Awake();
  }
  if (!ref || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_ && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    b.OnEnable();
  }
}

void Engine::OnComponentAdded(Component& c) {
  // Set before AddBehaviour, because sorting compares this number.
  c.creationSeq_ = impl_->nextComponentSeq++;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  GameObject& go = c.gameObject();
  if (go.isTemplate()) return;
  AddBehaviour(*b);
  // On an inactive object the behaviour is listed but stays asleep until OnActivationChanged
  // reaches it.
  if (go.activeInHierarchy()) WakeBehaviour(*b);
}

void Engine::AddBehaviour(Behaviour& b) {
  // Read once here and kept, so sorting makes no virtual calls.
  b.order_ = b.ExecutionOrder();
  impl_->lists[Impl::kAll].Add(b);
  for (size_t p = 0; p < 4; ++p)
    if (b.passes_ & kPassBits[p]) impl_->lists[p + 1].Add(b);
}

// Keeps OnEnable and OnDisable strictly paired through enabledCalled_. A behaviour that has not
// had its Awake is left alone; WakeBehaviour looks at enabled_ when its turn comes.
void Engine::OnEnabledChanged(Behaviour& b) {
  GameObject& go = b.gameObject();
  if (go.isTemplate() || !go.activeInHierarchy() || !b.awoken_) return;
  if (b.enabled_ && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    b.OnEnable();
  } else if (!b.enabled_ && b.enabledCalled_) {
    b.enabledCalled_ = false;
    b.OnDisable();
  }
}

// Collects the affected nodes first and calls back afterwards, since callbacks may reshape the
// tree. Switching an object on below an inactive parent changes nothing in effect and returns at
// once.
void Engine::OnActivationChanged(GameObject& go, bool wasActive) {
  const bool nowActive = go.activeInHierarchy();
  if (nowActive == wasActive || go.isTemplate()) return;
  // The nodes whose state flips: the subtree, stopping below objects that are inactive themselves.
  ScratchLists<Ref<GameObject>>::Lease nodes(Scratch<Ref<GameObject>>());
  {
    ScratchLists<GameObject*>::Lease stack(Scratch<GameObject*>());
    stack->push_back(&go);
    while (!stack->empty()) {
      GameObject* g = stack->back();
      stack->pop_back();
      // The starting object is exempt because on deactivation its own flag is already false.
      if (g != &go && !g->activeSelf()) continue;
      nodes->emplace_back(g);
      auto& ch = g->transform().children();
      // Pushed last to first, so the stack yields children first to last, each with its whole
      // subtree before the next sibling.
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack->push_back(&(*it)->gameObject());
    }
  }
  if (nowActive) {
    // Activity is tested again for each node, as an Awake higher up may have switched part of the
    // subtree off.
    for (auto& r : *nodes)
      if (GameObject* g = r.get(); g && g->activeInHierarchy()) WakeObject(*g);
    return;
  }
  ScratchLists<Ref<Behaviour>>::Lease list(Scratch<Ref<Behaviour>>());
  for (auto& r : *nodes) {
    GameObject* g = r.get();
    if (!g) continue;
    impl_->routines.StopUnder(*g);
    BehavioursOf(*g, *list);
    for (auto& br : *list) {
      Behaviour* b = br.get();
      if (b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
      }
    }
  }
}

// The object lives on until ProcessDestroys. The deadline is in scaled time: at 5 s a delay of 2
// falls due at 7 s, and a paused clock holds it back. A zero or negative delay is due at the end
// of the frame even while paused.
void Engine::ScheduleDestroy(Object* obj, float delay) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) go->destroying_ = true;
  impl_->destroys.push_back(Impl::PendingDestroy{Ref<Object>(obj), impl_->scaledNow + std::max(0.0f, delay)});
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectTree(go);
    return;
  }
  // A Transform is a Component too, so it must be refused before the component branch.
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform component is not permitted; destroy the game object instead.");
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponent(c);
}

// Runs OnDisable, then OnDestroy, then frees the component. Either callback may destroy the
// component itself, hence the handle test after each.
void Engine::DestroyComponent(Component* c) {
  Ref<Component> ref(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->OnDisable();
    }
    if (!ref) return;
    if (b->awoken_ && !b->destroyCalled_) {
      b->destroyCalled_ = true;
      b->OnDestroy();
    }
    if (!ref) return;
    impl_->routines.StopOf(*b);
    // The lists hold raw pointers, so this must come before the erase below frees the behaviour.
    impl_->Forget(*b);
  }
  GameObject& owner = c->gameObject();
  auto& comps = owner.components_;
  // Looked up only now, since the callbacks above may have changed the component list.
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
  owner.ForgetLookups();
}

// Marks the tree, stops its routines, runs every OnDisable and then every OnDestroy, unlinks the
// tree and deletes it. A request for an object already marked returns at once.
void Engine::DestroyObjectTree(GameObject* root) {
  if (!root || root->destroyed_) return;
  std::vector<GameObject*> nodes;
  CollectTree(root, nodes);
  // Taken before any mark or callback, so that OnDisable is decided by the state the tree had on
  // entry.
  std::vector<bool> wasActive(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) wasActive[i] = nodes[i]->activeInHierarchy();
  // Marked first, so that callbacks below cannot tear the same objects down a second time.
  for (GameObject* g : nodes) g->destroyed_ = true;
  for (GameObject* g : nodes) impl_->routines.StopOnObject(*g);
  // Callbacks may add or destroy components of the dying objects: walk handles taken beforehand.
  std::vector<Ref<Behaviour>> dying;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!wasActive[i]) continue;
    BehavioursOf(*nodes[i], dying);
    for (auto& r : dying)
      if (Behaviour* b = r.get(); b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
      }
  }
  // Inactive objects are visited too: a behaviour that was ever awoken gets its OnDestroy.
  for (GameObject* g : nodes) {
    BehavioursOf(*g, dying);
    for (auto& r : dying)
      if (Behaviour* b = r.get(); b && b->awoken_ && !b->destroyCalled_) {
        b->destroyCalled_ = true;
        b->OnDestroy();
      }
  }
  impl_->ForgetDestroyed();
  if (Transform* p = root->transform().parent()) p->RemoveChild(&root->transform());
  // Removal goes by the mark, not by `nodes`, so a nested teardown started in a callback may
  // already have taken these entries out.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* g) { return g->destroyed_; }),
                 objects_.end());
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) delete *it;
}

void Engine::ProcessDestroys() {
  Impl& I = *impl_;
  // Destroys asked for by OnDestroy run in the same end of frame, within a few rounds.
  for (int round = 0; round < 16 && !I.destroys.empty(); ++round) {
    // Due entries move to their own list before anything is destroyed, because callbacks may
    // append to destroys meanwhile.
    I.destroysDue.clear();
    size_t kept = 0;
    for (size_t i = 0; i < I.destroys.size(); ++i) {
      // The small slack absorbs rounding. Entries still to come are packed to the front: at 5 s,
      // deadlines 3, 9 and 4 leave 9 in slot 0 and `kept` at 1.
      if (I.destroys[i].at <= I.scaledNow + 1e-9) I.destroysDue.push_back(I.destroys[i]);
      else I.destroys[kept++] = I.destroys[i];
    }
    I.destroys.resize(kept);
    if (I.destroysDue.empty()) break;
    // A handle is null here if its object went earlier, for example a child destroyed along with
    // its parent.
    for (auto& d : I.destroysDue)
      if (Object* o = d.target.get()) DestroyNow(o);
  }
  I.destroysDue.clear();
}

// Builds the copy in stages: reserve slots, clone, link, place, register, wake. No Awake runs
// until the whole tree is linked and listed.
GameObject* Engine::InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
  // Templates and objects being destroyed take no children: the copy becomes a root object then.
  if (parent && (parent->gameObject().isTemplate() || parent->gameObject().destroyed_)) parent = nullptr;
  std::vector<const GameObject*> src;
  CollectTree(&original, src);
  detail::RemapTable table;
  auto& reg = detail::Registry::Get();
  // Every object and component gets its slot before the first copy is made, so a component cloned
  // early can be matched to one cloned later.
  for (const GameObject* s : src) {
    table.slots[s->GetInstanceID()] = reg.Reserve();
    for (auto& c : s->components_) table.slots[c->GetInstanceID()] = reg.Reserve();
  }
  std::unordered_map<const GameObject*, GameObject*> copyOf;
  std::vector<GameObject*> copies;
  detail::g_remap = &table;
  for (size_t i = 0; i < src.size(); ++i) {
    const GameObject* s = src[i];
    // Only the root is renamed: "Tank" with a child "Gun" becomes "Tank(Clone)" with "Gun".
    auto* go = new GameObject(i == 0 ? s->name + "(Clone)" : s->name, false, table.slots[s->GetInstanceID()]);
    go->tag = s->tag;
    go->layer = s->layer;
    go->hideFlags = s->hideFlags;
    // Written directly, so no activation callback runs on a half-built copy.
    go->activeSelf_ = s->activeSelf_;
    go->scene_ = impl_->scenes.active().handle;
    for (auto& c : s->components_) {
      if (!c->clone_) continue;
      std::unique_ptr<Component> copy = c->clone_(*c);
      copy->gameObject_ = go;
      if (auto* t = dynamic_cast<Transform*>(copy.get())) go->transform_ = t;
      go->components_.push_back(std::move(copy));
    }
    go->ForgetLookups();
    copyOf[s] = go;
    copies.push_back(go);
  }
  // Cleared before the copies wake, since an Awake may instantiate another tree with a table of
  // its own.
  detail::g_remap = nullptr;
  // A second pass, so that every copy exists before links are made. Pre-order keeps siblings in
  // their original order.
  for (size_t i = 0; i < src.size(); ++i) {
    Transform* p = i == 0 ? parent : &copyOf[&src[i]->transform().parent()->gameObject()]->transform();
    copies[i]->transform_->parent_ = p;
    if (p) p->children_.push_back(copies[i]->transform_);
  }
  GameObject* root = copies.front();
  if (position) {
    root->transform().SetPosition(*position);
    root->transform().SetRotation(rotation ? *rotation : Quat::identity);
  } else if (!parent) {
    // A copy without a parent takes the original's world pose, as the original may itself be a
    // child. At offset 1 below an unrotated, unscaled parent at 10, its copy lands at 11.
    root->transform().SetPosition(original.transform().position());
    root->transform().SetRotation(original.transform().rotation());
  }
  for (GameObject* go : copies) {
    objects_.push_back(go);
    for (auto& c : go->components_) {
      c->creationSeq_ = impl_->nextComponentSeq++;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) AddBehaviour(*b);
    }
  }
  // An Awake may destroy other copies, so they are walked through handles, parents first.
  std::vector<Ref<GameObject>> refs(copies.begin(), copies.end());
  for (auto& r : refs)
    if (GameObject* g = r.get(); g && g->activeInHierarchy()) WakeObject(*g);
  return root;
}

void Engine::RunLifecycleStarts() {
  // A negative count would mean that some behaviour was taken off twice.
  VANDREL_ASSERT(impl_->unstarted >= 0, "behaviours waiting for Start miscounted");
  // Awoken but disabled behaviours count too, so the list is walked each frame while one of them
  // waits.
  if (impl_->unstarted == 0) return;
  Impl::BehaviourList& list = impl_->lists[Impl::kAll];
  list.Prepare();
  // Behaviours added by a Start wait for the next frame; the list may grow meanwhile.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (!b || !b->awoken_ || b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
    b->started_ = true;
    --impl_->unstarted;
    b->Start();
  }
}

// Only started behaviours take part. One created during Update gets Awake and OnEnable at once if
// active and enabled, but its Start and first Update come in the next frame.
void Engine::RunUpdatePass(Pass which) {
  Impl::BehaviourList& list = impl_->lists[static_cast<size_t>(which) + 1];
  list.Prepare();
  // OnEnable ran and OnDisable has not: enabled on an active object, without walking the tree.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (!b || !b->started_ || !b->enabledCalled_) continue;
    switch (which) {
      case Pass::Fixed: b->FixedUpdate(); break;
      case Pass::Update: b->Update(); break;
      case Pass::Late: b->LateUpdate(); break;
      case Pass::GUI: b->OnGUI(); break;
    }
  }
}

void Engine::Step(float dt) {
  Impl& I = *impl_;
  I.CheckTimeScale();
  Time::unscaledDeltaTime = dt;
  I.unscaledNow += dt;
  Time::unscaledTime = static_cast<float>(I.unscaledNow);
  Time::realtimeSinceStartup = Time::unscaledTime;
  const double scaled = static_cast<double>(dt) * std::max(0.0f, Time::timeScale);
  I.scaledNow += scaled;
  Time::deltaTime = static_cast<float>(scaled);
  Time::time = static_cast<float>(I.scaledNow);
  ++Time::frameCount;

  RunLifecycleStarts();

  // Read once, so a change made during a fixed step applies from the next frame.
  const double fdt = Time::fixedDeltaTime;
  I.fixedAccumulator += scaled;
  int steps = 0;
  // The slack lets a sum that is a rounding error short of a step still count as one. A fixed step
  // of zero or less runs no steps.
  while (fdt > 0.0 && I.fixedAccumulator + 1e-7 >= fdt && steps < kMaxFixedSteps) {
    I.fixedAccumulator -= fdt;
    ++steps;
    I.fixedNow += fdt;
    Time::fixedTime = static_cast<float>(I.fixedNow);
    Time::inFixedTimeStep = true;
    // FixedUpdate code sees the fixed step and fixed clock through Time; the frame's values are
    // put back after each step.
    Time::deltaTime = static_cast<float>(fdt);
    Time::time = Time::fixedTime;
    RunUpdatePass(Pass::Fixed);
    I.ForEachSubsystem([&](Subsystem* s) { s->FixedStep(static_cast<float>(fdt)); });
    I.routines.Resume(RoutinePhase::Fixed, I.scaledNow, I.unscaledNow, Time::timeScale > 0.0f);
    Time::inFixedTimeStep = false;
    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(I.scaledNow);
  }
  // Whole steps beyond the limit are dropped and the fraction is kept: 0.25 s of scaled time runs
  // 8 steps, leaves 0.09 and carries 0.01 on.
  if (steps == kMaxFixedSteps && I.fixedAccumulator >= fdt) I.fixedAccumulator = std::fmod(I.fixedAccumulator, fdt);
  // A step taken on the slack above can leave the sum slightly below zero.
  if (I.fixedAccumulator < 0.0) I.fixedAccumulator = 0.0;

  // Comes after the fixed steps, so those ran before this frame's input began.
  Input::BeginFrame();
  RunUpdatePass(Pass::Update);
  // Scaled calls stand still with scaled time, those due at once included.
  if (Time::timeScale > 0.0f) I.calls.FireDue(I.scaledNow, Time::frameCount);
  I.calls.Prune();
  I.routines.Resume(RoutinePhase::Update, I.scaledNow, I.unscaledNow, Time::timeScale > 0.0f);
  I.ForEachSubsystem([&](Subsystem* s) { s->Animate(Time::deltaTime); });
  RunUpdatePass(Pass::Late);
  I.ForEachSubsystem([&](Subsystem* s) { s->BeginGUI(); });
  RunUpdatePass(Pass::GUI);
  I.ForEachSubsystem([&](Subsystem* s) { s->Render(); });
  I.routines.Resume(RoutinePhase::EndOfFrame, I.scaledNow, I.unscaledNow, Time::timeScale > 0.0f);
  ProcessDestroys();
  ProcessSceneLoads();
  I.ForEachSubsystem([&](Subsystem* s) { s->EndOfFrame(); });
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunFor(float seconds, float dt) {
  // The slack avoids an extra frame when the summed steps end just short of the target. `dt` must
  // be positive, as nothing else moves this clock.
  const double end = impl_->unscaledNow + seconds - 1e-6;
  while (impl_->unscaledNow < end) Step(dt);
}

void Engine::DestroyAllObjects(bool keepPersistent) {
  // Teardown callbacks may create objects; those go as well, within a few rounds.
  constexpr int kMaxRounds = 8;
  // Handles, because tearing down one root may destroy another.
  std::vector<Ref<GameObject>> roots;
  for (int round = 0; round < kMaxRounds; ++round) {
    roots.clear();
    for (GameObject* go : objects_) {
      if (go->transform().parent()) continue;
      if (keepPersistent && (go->scene_ == Scene::kPersistentHandle || go->isTemplate())) continue;
      roots.emplace_back(go);
    }
    if (roots.empty()) return;
    for (auto& r : roots)
      if (GameObject* go = r.get()) DestroyObjectTree(go);
  }
}

// Objects go first, while routines and calls still exist for their callbacks; whatever those
// callbacks queue is cleared next. The log is cleared last, so messages from the teardown do not
// remain. Subsystems stay registered.
void Engine::Reset() {
  Impl& I = *impl_;
  DestroyAllObjects(false);
  I.routines.Reset();
  I.calls.Reset();
  I.destroys.clear();
  I.scaledNow = I.unscaledNow = I.fixedNow = I.fixedAccumulator = 0.0;
  Time::time = Time::deltaTime = Time::fixedTime = Time::unscaledTime = Time::unscaledDeltaTime = 0.0f;
  Time::realtimeSinceStartup = 0.0f;
  Time::fixedDeltaTime = 0.02f;
  Time::timeScale = 1.0f;
  I.lastTimeScale = 1.0f;
  Time::frameCount = 0;
  Time::inFixedTimeStep = false;
  I.scenes.Reset();
  Input::Reset();
  Gizmos::Clear();
  Gizmos::SetRecording(false);
  Application::Reset();
  Resources::Clear();
  I.ForEachSubsystem([&](Subsystem* s) { s->Reset(); });
  Debug::ClearLines();
}

void Engine::LoadSceneNow(const std::string& name) {
  const SceneLoader::Entry* entry = impl_->scenes.Find(name);
  // An unknown name leaves the current scene untouched.
  if (!entry) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  SceneManager::Builder builder = entry->builder;  // the builder may register scenes
  // Taken before the hooks and teardown below, after which `entry` is not used again.
  const int index = impl_->scenes.IndexOf(*entry);
  impl_->ForEachSubsystem([](Subsystem* s) { s->BeforeSceneLoad(); });
  DestroyAllObjects(true);
  // Must precede the builder, because NewObject stamps new objects with the active scene's handle.
  impl_->scenes.Activate(name, index);
  if (builder) builder();
}

// If both kinds of load are waiting, the asynchronous one runs first and the plain one then
// replaces its scene.
void Engine::ProcessSceneLoads() {
  std::string name;
  std::shared_ptr<AsyncOperation> finished;
  if (impl_->scenes.TakeAsyncLoad(name, finished)) {
    LoadSceneNow(name);
    // Reported only after the builder has run, so a waiter that sees isDone finds the load attempt
    // over. An unknown name also ends as done.
    finished->progress = 1.0f;
    finished->isDone = true;
  }
  if (impl_->scenes.TakePendingLoad(name)) LoadSceneNow(name);
}

}  // namespace platform
