#include "platform/core/behaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "platform/core/call_scheduler.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/routine_runner.h"
#include "platform/core/time.h"

namespace platform {

namespace {
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Engine::Get().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

bool Behaviour::CallByName(std::string_view method, const MessageArg& arg) {
  const CallTable::Fn* fn = Engine::Get().calls().TableFor(*this).Find(method);
  if (!fn) return false;
  CallScheduler& scheduler = Engine::Get().calls();
  if (!scheduler.Enter(gameObject(), method)) return true;  // dropped: the name still has its receiver
  (*fn)(*this, arg);
  scheduler.Leave();
  return true;
}

void Behaviour::Schedule(std::string_view method, float delay, double rate) {
  auto c = Engine::Get().calls().Schedule(*this, method, detail::ScaledNow() + static_cast<double>(delay), rate);
  // Pruned when the list has doubled since the last look, so scheduling stays cheap however many
  // calls a behaviour keeps pending; a short list is pruned every time, so that the scheduler can
  // reuse the spent entries soon.
  if (ownCalls_.size() < kFirstPrune) {
    PruneCalls();
  } else if (ownCalls_.size() >= pruneAt_) {
    PruneCalls();
    pruneAt_ = std::max<size_t>(kFirstPrune, 2 * ownCalls_.size());
  }
  ownCalls_.push_back(std::move(c));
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
  const std::string_view stored = Engine::Get().calls().TableFor(*this).StoredName(method);
  if (stored.empty()) {
    Debug::LogError("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  Schedule(stored, UsableDelay("Invoke", method, delay), -1.0);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float rate) {
  const std::string_view stored = Engine::Get().calls().TableFor(*this).StoredName(method);
  if (stored.empty()) {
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
  Schedule(stored, firstDelay, rate);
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
  return Engine::Get().routines().Start(*this, h);
}

void Behaviour::StopCoroutine(const Coroutine& c) { Engine::Get().routines().Stop(c.id, *this); }

void Behaviour::StopAllCoroutines() { Engine::Get().routines().StopOf(*this); }

}  // namespace platform
