#include "platform/core/behaviour.h"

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

bool Behaviour::CallByName(std::string_view method, const MessageArg& arg) {
  const CallTable::Fn* fn = impl().TableFor(*this).Find(method);
  if (!fn) return false;
  (*fn)(*this, arg);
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
  PruneCalls();
  ownCalls_.push_back(c);
  impl().calls.push_back(std::move(c));
}

// Fired one-shots and cancelled calls stay in the own list until the next look at it.
void Behaviour::PruneCalls() const {
  std::erase_if(ownCalls_, [](const std::shared_ptr<ScheduledCall>& c) { return c->cancelled; });
}

void Behaviour::Invoke(std::string_view method, float delay) {
  if (!impl().TableFor(*this).Find(method)) {
    Debug::LogError("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  Schedule(method, delay, -1.0);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float rate) {
  if (!impl().TableFor(*this).Find(method)) {
    Debug::LogError("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  if (!(rate > 0.0f)) {
    Debug::LogWarning("InvokeRepeating " + std::string(method) +
                      ": a repeat rate of 0 or less is raised to one fixed step");
    rate = Time::fixedDeltaTime;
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
