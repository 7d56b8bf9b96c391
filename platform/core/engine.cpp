#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine_impl.h"
#include "platform/core/gizmos.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"

namespace platform {

void RoutinePromise::unhandled_exception() { std::terminate(); }

namespace detail {
double ScaledNow() { return Engine::Get().impl().scaledNow; }
double UnscaledNow() { return Engine::Get().impl().unscaledNow; }
int FrameNow() { return Time::frameCount; }
}  // namespace detail

namespace {
constexpr int kPassFixed = 0;
constexpr int kPassUpdate = 1;
constexpr int kPassLate = 2;
constexpr int kPassGUI = 3;
constexpr int kMaxFixedSteps = 8;

// By index: a hook may register another subsystem (first use of a part of the engine).
template <class F>
void ForEachSubsystem(Engine::Impl& impl, F&& f) {
  for (size_t i = 0; i < impl.subsystems.size(); ++i) f(impl.subsystems[i]);
}

// Pre-order list of a subtree.
template <class GO>
void CollectTree(GO* root, std::vector<GO*>& out) {
  out.push_back(root);
  for (Transform* c : root->transform().children()) CollectTree<GO>(&c->gameObject(), out);
}
}  // namespace

// ---- Impl -------------------------------------------------------------------------------------

const CallTable& Engine::Impl::TableFor(Behaviour& b) {
  auto key = std::type_index(typeid(b));
  auto it = tables.find(key);
  if (it != tables.end()) return *it->second;
  auto table = std::make_unique<CallTable>();
  b.BindCalls(*table);
  return *tables.emplace(key, std::move(table)).first->second;
}

void Engine::Impl::TakeSnapshot() {
  if (behavioursDirty) {
    std::stable_sort(behaviours.begin(), behaviours.end(), [](const Behaviour* a, const Behaviour* b) {
      if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
      return a->creationSeq() < b->creationSeq();
    });
    behavioursDirty = false;
  }
  snapshot.clear();
  for (Behaviour* b : behaviours) snapshot.push_back({b, b->GetInstanceID(), b->generation()});
}

bool Engine::Impl::Alive(const Snapshot& s) const { return detail::Registry::Get().Resolve(s.index, s.gen) == s.b; }

namespace {
// A repeating call may be due several times in one long frame; the cap keeps a tiny rate from
// stalling the frame.
constexpr int kMaxRepeatsPerFrame = 64;

bool FiresBefore(const std::shared_ptr<ScheduledCall>& a, const std::shared_ptr<ScheduledCall>& b) {
  if (a->due != b->due) return a->due < b->due;
  return a->seq < b->seq;
}
}  // namespace

void Engine::Impl::ProcessCalls() {
  // Scaled calls stand still with scaled time, those due at once included.
  if (Time::timeScale > 0.0f) FireDueCalls();
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const std::shared_ptr<ScheduledCall>& c) { return c->cancelled || !c->target; }),
              calls.end());
}

void Engine::Impl::FireDueCalls() {
  // The due list holds shared owners, so calls scheduled or cancelled while firing are safe. A
  // repeating call that is due again this frame goes back into the list at its place by due time.
  dueScratch.clear();
  for (auto& c : calls) {
    if (c->cancelled || c->notBeforeFrame > Time::frameCount || c->due > scaledNow + 1e-9) continue;
    c->repeats = 0;
    dueScratch.push_back(c);
  }
  std::stable_sort(dueScratch.begin(), dueScratch.end(), FiresBefore);
  for (size_t i = 0; i < dueScratch.size(); ++i) {
    std::shared_ptr<ScheduledCall> c = dueScratch[i];  // the list may grow below
    if (c->cancelled) continue;
    Behaviour* target = c->target.get();
    if (!target) {
      c->cancelled = true;
      continue;
    }
    if (c->rate > 0.0) {
      c->due += c->rate;
      if (c->due <= scaledNow + 1e-9 && ++c->repeats < kMaxRepeatsPerFrame)
        dueScratch.insert(
            std::upper_bound(dueScratch.begin() + static_cast<std::ptrdiff_t>(i) + 1, dueScratch.end(), c, FiresBefore),
            c);
    } else {
      c->cancelled = true;
    }
    target->CallByName(c->name);
  }
  dueScratch.clear();
}

void Engine::Impl::ResumeRoutines(int phase) {
  // Scaled waits stand still with scaled time, those of no length included.
  const bool scaledRunning = Time::timeScale > 0.0f;
  const size_t n = routines.size();
  for (size_t i = 0; i < n && i < routines.size(); ++i) {
    if (routines[i].dead) continue;
    if (!routines[i].owner) {
      routines[i].dead = true;
      continue;
    }
    auto h = routines[i].handle;
    RoutinePromise& p = h.promise();
    const bool later = Time::frameCount > p.frame;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = phase == kPhaseUpdate; break;
      case WaitKind::Seconds:
        ready = phase == kPhaseUpdate && later && scaledRunning && scaledNow + 1e-9 >= p.until;
        break;
      case WaitKind::Realtime: ready = phase == kPhaseUpdate && later && unscaledNow + 1e-9 >= p.until; break;
      case WaitKind::NextFrame: ready = phase == kPhaseUpdate && later; break;
      case WaitKind::Until: ready = phase == kPhaseUpdate && later && (!p.predicate || p.predicate()); break;
      case WaitKind::FixedUpdate: ready = phase == kPhaseFixed; break;
      case WaitKind::EndOfFrame: ready = phase == kPhaseEndOfFrame; break;
    }
    if (!ready || routines[i].dead) continue;
    p.wait = WaitKind::None;
    ++routineDepth;
    h.resume();
    --routineDepth;
    if (h.done()) routines[i].dead = true;
    else p.frame = Time::frameCount;
  }
  CompactRoutines();
}

void Engine::Impl::CompactRoutines() {
  if (routineDepth != 0) return;
  auto it = std::remove_if(routines.begin(), routines.end(), [](RoutineEntry& e) {
    if (!e.dead) return false;
    if (e.handle) e.handle.destroy();
    return true;
  });
  routines.erase(it, routines.end());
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

void Engine::AddSubsystem(Subsystem* s) {
  if (std::find(impl_->subsystems.begin(), impl_->subsystems.end(), s) == impl_->subsystems.end())
    impl_->subsystems.push_back(s);
}

std::vector<GameObject*> Engine::SceneObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (GameObject* go : objects_)
    if (!go->isTemplate() && !go->destroyed_) out.push_back(go);
  return out;
}

GameObject* Engine::NewObject(std::string name, bool isTemplate, uint32_t reservedSlot) {
  auto* go = new GameObject(std::move(name), isTemplate, reservedSlot);
  go->scene_ = isTemplate ? kTemplateScene : impl_->active.handle;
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

// Awake (first time) and OnEnable for the behaviours of one object that has just become active.
void WakeObject(GameObject& go) {
  std::vector<Ref<Behaviour>> list;
  for (auto& c : go.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
  for (auto& r : list) {
    Behaviour* b = r.get();
    if (!b || !go.activeInHierarchy()) continue;
    Engine::Get().WakeBehaviour(*b);
  }
}
}  // namespace

void Engine::WakeBehaviour(Behaviour& b) {
  Ref<Behaviour> ref(&b);
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  if (!ref || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_ && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    b.OnEnable();
  }
}

void Engine::OnComponentAdded(Component& c) {
  c.creationSeq_ = impl_->nextComponentSeq++;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  GameObject& go = c.gameObject();
  if (go.isTemplate()) return;
  if (!impl_->behaviours.empty() && b->ExecutionOrder() < impl_->behaviours.back()->ExecutionOrder())
    impl_->behavioursDirty = true;
  impl_->behaviours.push_back(b);
  if (go.activeInHierarchy()) WakeBehaviour(*b);
}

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

void Engine::OnActivationChanged(GameObject& go, bool wasActive) {
  const bool nowActive = go.activeInHierarchy();
  if (nowActive == wasActive || go.isTemplate()) return;
  // The nodes whose state flips: the subtree, stopping below objects that are inactive themselves.
  std::vector<Ref<GameObject>> nodes;
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g != &go && !g->activeSelf()) continue;
    nodes.emplace_back(g);
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  if (nowActive) {
    for (auto& r : nodes)
      if (GameObject* g = r.get(); g && g->activeInHierarchy()) WakeObject(*g);
    return;
  }
  for (auto& r : nodes) {
    GameObject* g = r.get();
    if (!g) continue;
    StopRoutinesUnder(*g);
    std::vector<Ref<Behaviour>> list;
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& br : list) {
      Behaviour* b = br.get();
      if (b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
      }
    }
  }
}

void Engine::ScheduleDestroy(Object* obj, float delay) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) go->destroying_ = true;
  impl_->destroys.push_back(PendingDestroy{Ref<Object>(obj), impl_->scaledNow + std::max(0.0f, delay)});
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectTree(go);
    return;
  }
  if (dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform component is not permitted; destroy the game object instead.");
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponent(c);
}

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
    StopRoutinesOf(*b);
    auto& list = impl_->behaviours;
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
  }
  auto& comps = c->gameObject().components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyObjectTree(GameObject* root) {
  if (!root || root->destroyed_) return;
  std::vector<GameObject*> nodes;
  CollectTree(root, nodes);
  std::vector<bool> wasActive(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) wasActive[i] = nodes[i]->activeInHierarchy();
  // Marked first, so that callbacks below cannot tear the same objects down a second time.
  for (GameObject* g : nodes) g->destroyed_ = true;
  for (GameObject* g : nodes) StopRoutinesUnderNode(*g);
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
  for (GameObject* g : nodes) {
    BehavioursOf(*g, dying);
    for (auto& r : dying)
      if (Behaviour* b = r.get(); b && b->awoken_ && !b->destroyCalled_) {
        b->destroyCalled_ = true;
        b->OnDestroy();
      }
  }
  auto& list = impl_->behaviours;
  list.erase(std::remove_if(list.begin(), list.end(), [](Behaviour* b) { return b->gameObject().destroyed_; }),
             list.end());
  if (Transform* p = root->transform().parent()) p->RemoveChild(&root->transform());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* g) { return g->destroyed_; }),
                 objects_.end());
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) delete *it;
}

void Engine::ProcessDestroys() {
  Impl& I = *impl_;
  // Destroys asked for by OnDestroy run in the same end of frame, within a few rounds.
  for (int round = 0; round < 16 && !I.destroys.empty(); ++round) {
    I.destroysDue.clear();
    size_t kept = 0;
    for (size_t i = 0; i < I.destroys.size(); ++i) {
      if (I.destroys[i].at <= I.scaledNow + 1e-9) I.destroysDue.push_back(I.destroys[i]);
      else I.destroys[kept++] = I.destroys[i];
    }
    I.destroys.resize(kept);
    if (I.destroysDue.empty()) break;
    for (auto& d : I.destroysDue)
      if (Object* o = d.target.get()) DestroyNow(o);
  }
  I.destroysDue.clear();
}

GameObject* Engine::InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
  // Templates and objects being destroyed take no children: the copy becomes a root object then.
  if (parent && (parent->gameObject().isTemplate() || parent->gameObject().destroyed_)) parent = nullptr;
  std::vector<const GameObject*> src;
  CollectTree(&original, src);
  detail::RemapTable table;
  auto& reg = detail::Registry::Get();
  for (const GameObject* s : src) {
    table.slots[s->GetInstanceID()] = reg.Reserve();
    for (auto& c : s->components_) table.slots[c->GetInstanceID()] = reg.Reserve();
  }
  std::unordered_map<const GameObject*, GameObject*> copyOf;
  std::vector<GameObject*> copies;
  detail::g_remap = &table;
  for (size_t i = 0; i < src.size(); ++i) {
    const GameObject* s = src[i];
    auto* go = new GameObject(i == 0 ? s->name + "(Clone)" : s->name, false, table.slots[s->GetInstanceID()]);
    go->tag = s->tag;
    go->layer = s->layer;
    go->hideFlags = s->hideFlags;
    go->activeSelf_ = s->activeSelf_;
    go->scene_ = impl_->active.handle;
    for (auto& c : s->components_) {
      if (!c->clone_) continue;
      std::unique_ptr<Component> copy = c->clone_(*c);
      copy->gameObject_ = go;
      if (auto* t = dynamic_cast<Transform*>(copy.get())) go->transform_ = t;
      go->components_.push_back(std::move(copy));
    }
    copyOf[s] = go;
    copies.push_back(go);
  }
  detail::g_remap = nullptr;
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
    root->transform().SetPosition(original.transform().position());
    root->transform().SetRotation(original.transform().rotation());
  }
  for (GameObject* go : copies) {
    objects_.push_back(go);
    for (auto& c : go->components_) {
      c->creationSeq_ = impl_->nextComponentSeq++;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        if (!impl_->behaviours.empty() && b->ExecutionOrder() < impl_->behaviours.back()->ExecutionOrder())
          impl_->behavioursDirty = true;
        impl_->behaviours.push_back(b);
      }
    }
  }
  std::vector<Ref<GameObject>> refs(copies.begin(), copies.end());
  for (auto& r : refs)
    if (GameObject* g = r.get(); g && g->activeInHierarchy()) WakeObject(*g);
  return root;
}

void Engine::StopRoutinesOf(const Behaviour& b) {
  for (auto& e : impl_->routines)
    if (e.owner.get() == &b) e.dead = true;
  impl_->CompactRoutines();
}

void Engine::StopRoutinesUnderNode(const GameObject& go) {
  for (auto& e : impl_->routines)
    if (Behaviour* o = e.owner.get(); o && &o->gameObject() == &go) e.dead = true;
}

void Engine::StopRoutinesUnder(const GameObject& go) {
  for (auto& e : impl_->routines)
    if (Behaviour* o = e.owner.get(); o && o->transform().IsChildOf(go.transform())) e.dead = true;
  impl_->CompactRoutines();
}

void Engine::RunLifecycleStarts() {
  impl_->TakeSnapshot();
  for (auto& s : impl_->snapshot) {
    if (!impl_->Alive(s)) continue;
    Behaviour* b = s.b;
    if (!b->awoken_ || b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::RunUpdatePass(int which) {
  impl_->TakeSnapshot();
  for (auto& s : impl_->snapshot) {
    if (!impl_->Alive(s)) continue;
    Behaviour* b = s.b;
    if (!b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
    switch (which) {
      case kPassFixed: b->FixedUpdate(); break;
      case kPassUpdate: b->Update(); break;
      case kPassLate: b->LateUpdate(); break;
      case kPassGUI: b->OnGUI(); break;
      default: break;
    }
  }
}

void Engine::Step(float dt) {
  Impl& I = *impl_;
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

  const double fdt = Time::fixedDeltaTime;
  I.fixedAccumulator += scaled;
  int steps = 0;
  while (fdt > 0.0 && I.fixedAccumulator + 1e-7 >= fdt && steps < kMaxFixedSteps) {
    I.fixedAccumulator -= fdt;
    ++steps;
    I.fixedNow += fdt;
    Time::fixedTime = static_cast<float>(I.fixedNow);
    Time::inFixedTimeStep = true;
    Time::deltaTime = static_cast<float>(fdt);
    Time::time = Time::fixedTime;
    RunUpdatePass(kPassFixed);
    ForEachSubsystem(I, [&](Subsystem* s) { s->FixedStep(static_cast<float>(fdt)); });
    I.ResumeRoutines(kPhaseFixed);
    Time::inFixedTimeStep = false;
    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(I.scaledNow);
  }
  if (steps == kMaxFixedSteps && I.fixedAccumulator >= fdt) I.fixedAccumulator = std::fmod(I.fixedAccumulator, fdt);
  if (I.fixedAccumulator < 0.0) I.fixedAccumulator = 0.0;

  Input::BeginFrame();
  RunUpdatePass(kPassUpdate);
  I.ProcessCalls();
  I.ResumeRoutines(kPhaseUpdate);
  ForEachSubsystem(I, [&](Subsystem* s) { s->Animate(Time::deltaTime); });
  RunUpdatePass(kPassLate);
  ForEachSubsystem(I, [&](Subsystem* s) { s->BeginGUI(); });
  RunUpdatePass(kPassGUI);
  ForEachSubsystem(I, [&](Subsystem* s) { s->Render(); });
  I.ResumeRoutines(kPhaseEndOfFrame);
  ProcessDestroys();
  ProcessSceneLoads();
  ForEachSubsystem(I, [&](Subsystem* s) { s->EndOfFrame(); });
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunFor(float seconds, float dt) {
  const double end = impl_->unscaledNow + seconds - 1e-6;
  while (impl_->unscaledNow < end) Step(dt);
}

void Engine::DestroyAllObjects(bool keepPersistent) {
  // Teardown callbacks may create objects; those go as well, within a few rounds.
  constexpr int kMaxRounds = 8;
  std::vector<Ref<GameObject>> roots;
  for (int round = 0; round < kMaxRounds; ++round) {
    roots.clear();
    for (GameObject* go : objects_) {
      if (go->transform().parent()) continue;
      if (keepPersistent && (go->scene_ == kPersistentScene || go->isTemplate())) continue;
      roots.emplace_back(go);
    }
    if (roots.empty()) return;
    for (auto& r : roots)
      if (GameObject* go = r.get()) DestroyObjectTree(go);
  }
}

void Engine::Reset() {
  Impl& I = *impl_;
  I.hasPendingLoad = false;
  I.asyncLoads.clear();
  DestroyAllObjects(false);
  for (auto& e : I.routines) e.dead = true;
  I.routineDepth = 0;
  I.CompactRoutines();
  I.calls.clear();
  I.destroys.clear();
  I.scaledNow = I.unscaledNow = I.fixedNow = I.fixedAccumulator = 0.0;
  Time::time = Time::deltaTime = Time::fixedTime = Time::unscaledTime = Time::unscaledDeltaTime = 0.0f;
  Time::realtimeSinceStartup = 0.0f;
  Time::fixedDeltaTime = 0.02f;
  Time::timeScale = 1.0f;
  Time::frameCount = 0;
  Time::inFixedTimeStep = false;
  I.scenes.clear();
  I.active = Scene{"", 1, -1};
  I.nextSceneHandle = 2;
  Input::Reset();
  Gizmos::Clear();
  Gizmos::SetRecording(false);
  Application::Reset();
  Resources::Clear();
  ForEachSubsystem(I, [&](Subsystem* s) { s->Reset(); });
  Debug::ClearLines();
}

}  // namespace platform
