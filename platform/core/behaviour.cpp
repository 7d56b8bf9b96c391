#include "platform/core/behaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "platform/core/debug.h"
#include "platform/core/engine_impl.h"
#include "platform/core/time.h"

namespace platform {

namespace {
Engine::Impl& impl() { return Engine::Get().impl(); }
}  // namespace

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

namespace {
// How often one name may be under way on one object at once (a message may reach a handler that
// sends it again, once or twice, on purpose); deeper, the call is dropped.
constexpr int kMaxReentry = 4;

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Enters a call by name; refused (one error line per object and name) when the name is already
// under way on the object kMaxReentry times, or calls by name nest beyond the engine's bound.
class CallGuard {
 public:
  CallGuard(Engine::Impl& impl, const GameObject& go, std::string_view name) : impl_(impl) {
    int same = 0;
    for (int i = 0; i < impl.activeCallCount; ++i)
      if (impl.activeCalls[static_cast<size_t>(i)].object == &go &&
          impl.activeCalls[static_cast<size_t>(i)].name == name)
        ++same;
    if (same >= kMaxReentry) {
      Report(go, name, "it re-entered itself on this object more than " + std::to_string(kMaxReentry) + " times");
      return;
    }
    if (impl.activeCallCount >= Engine::Impl::kMaxCallNesting) {
      Report(go, name, "calls by name nested more than " + std::to_string(Engine::Impl::kMaxCallNesting) + " deep");
      return;
    }
    impl.activeCalls[static_cast<size_t>(impl.activeCallCount++)] = {&go, name};
    entered_ = true;
  }
  ~CallGuard() {
    if (entered_) --impl_.activeCallCount;
  }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;
  bool entered() const { return entered_; }

 private:
  void Report(const GameObject& go, std::string_view name, const std::string& why) {
    std::string key = std::string(name) + "@" + std::to_string(go.GetInstanceID());
    if (!impl_.reportedReentries.insert(std::move(key)).second) return;
    Debug::LogError("Call of " + std::string(name) + " on '" + go.name + "' dropped: " + why);
  }

  Engine::Impl& impl_;
  bool entered_ = false;
};
}  // namespace

bool Behaviour::CallByName(std::string_view method, const MessageArg& arg) {
  const CallTable::Fn* fn = impl().TableFor(*this).Find(method);
  if (!fn) return false;
  CallGuard guard(impl(), gameObject(), method);
  if (guard.entered()) (*fn)(*this, arg);
  return true;
}

void Behaviour::Schedule(std::string_view method, float delay, double rate) {
  auto c = std::make_shared<ScheduledCall>();
  c->target = Ref<Behaviour>(this);
  c->name = std::string(method);
  c->due = impl().scaledNow + static_cast<double>(delay);
  c->rate = rate;
  c->seq = impl().nextCallSeq++;
  c->notBeforeFrame = Time::frameCount + 1;
  // Pruned when the list has doubled since the last look, so scheduling stays cheap however many
  // calls a behaviour keeps pending.
  if (ownCalls_.size() >= pruneAt_) {
    PruneCalls();
    pruneAt_ = std::max<size_t>(kFirstPrune, 2 * ownCalls_.size());
  }
  ownCalls_.push_back(c);
  impl().calls.push_back(std::move(c));
}

// Fired one-shots and cancelled calls stay in the own list until the next look at it.
void Behaviour::PruneCalls() const {
  std::erase_if(ownCalls_, [](const std::shared_ptr<ScheduledCall>& c) { return c->cancelled; });
}

namespace {
// A delay that is not a finite number of 0 or more is treated as none.
float UsableDelay(const std::string& who, std::string_view method, float delay) {
  if (std::isfinite(delay) && delay >= 0.0f) return delay;
  Debug::LogWarning(who + " " + std::string(method) + ": a delay of " + Number(delay) +
                    " is not a finite number of 0 or more; treated as none");
  return 0.0f;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
  if (!impl().TableFor(*this).Find(method)) {
    Debug::LogError("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  Schedule(method, UsableDelay("Invoke", method, delay), -1.0);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float rate) {
  if (!impl().TableFor(*this).Find(method)) {
    Debug::LogError("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  firstDelay = UsableDelay("InvokeRepeating", method, firstDelay);
  // A call repeating faster than the fixed step would fire at the per-frame cap every frame.
  const float step = Time::fixedDeltaTime;
  if (!std::isfinite(rate) || rate < step) {
    Debug::LogWarning("InvokeRepeating " + std::string(method) + ": a repeat rate of " + Number(rate) +
                      " is raised to one fixed step (" + Number(step) + " s)");
    rate = step;
  }
  Schedule(method, firstDelay, rate);
}

void Behaviour::CancelInvoke() {
  for (auto& c : ownCalls_) c->cancelled = true;
  ownCalls_.clear();
}

void Behaviour::CancelInvoke(std::string_view method) {
  for (auto& c : ownCalls_)
    if (c->name == method) c->cancelled = true;
  PruneCalls();
}

bool Behaviour::IsInvoking(std::string_view method) const {
  for (auto& c : ownCalls_)
    if (!c->cancelled && c->name == method) return true;
  return false;
}

bool Behaviour::IsInvoking() const {
  for (auto& c : ownCalls_)
    if (!c->cancelled) return true;
  return false;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  if (!gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    h.destroy();
    return {};
  }
  uint64_t id = impl().nextRoutineId++;
  h.promise().id = id;
  impl().routines.push_back(RoutineEntry{id, Ref<Behaviour>(this), h});
  ++impl().routineDepth;
  h.resume();
  --impl().routineDepth;
  const bool done = h.done();
  // Find it again: the routine may have started others and moved the list.
  for (auto& e : impl().routines) {
    if (e.id != id) continue;
    if (done) e.dead = true;
    else if (!e.dead) h.promise().frame = Time::frameCount;
    break;
  }
  if (impl().routineDepth == 0) impl().CompactRoutines();
  return done ? Coroutine{} : Coroutine{id};
}

void Behaviour::StopCoroutine(const Coroutine& c) {
  for (auto& e : impl().routines)
    if (e.id == c.id && e.owner.get() == this && !e.dead) impl().EndRoutine(e);
  if (impl().routineDepth == 0) impl().CompactRoutines();
}

void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(*this); }

}  // namespace platform
