/*
 * Holds the frames of started routines and resumes each one when its wait is over. An awaiter
 * writes the wait into the promise, Resume tests it in each phase, and ResumeAt runs the routine
 * to its next suspension. Ending a routine only marks its entry dead; Compact destroys the frame
 * later, when depth_ is zero, because a routine may stop itself from inside its own resume.
 */
#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine_assert.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

Coroutine RoutineRunner::Start(Behaviour& owner, std::coroutine_handle<RoutinePromise> h) {
  const uint64_t id = nextId_++;
  h.promise().id = id;
  entries_.push_back(Entry{id, Ref<Behaviour>(&owner), h});
  // A nonzero depth keeps the Compact calls of nested starts and stops from freeing the running
  // frame.
  ++depth_;
  h.resume();
  --depth_;
  const bool done = h.done();
  // Found again: the routine may have started others and moved the list.
  for (auto& e : entries_) {
    if (e.id != id) continue;
    if (done) e.dead = true;
    else if (!e.dead) h.promise().frame = Time::frameCount;
    break;
  }
  Compact();
  // An empty Coroutine is ready at once, so awaiting it does not suspend.
  return done ? Coroutine{} : Coroutine{id};
}

void RoutineRunner::Stop(uint64_t id, const Behaviour& owner) {
  for (auto& e : entries_)
    if (e.id == id && e.owner.get() == &owner && !e.dead) End(e);
  Compact();
}

void RoutineRunner::StopOf(const Behaviour& b) {
  for (auto& e : entries_)
    if (e.owner.get() == &b) End(e);
  Compact();
}

// Only marks the entries; their frames stay until a later call compacts.
void RoutineRunner::StopOnObject(const GameObject& go) {
  for (auto& e : entries_)
    if (Behaviour* o = e.owner.get(); o && &o->gameObject() == &go) End(e);
}

void RoutineRunner::StopUnder(const GameObject& go) {
  for (auto& e : entries_)
    if (Behaviour* o = e.owner.get(); o && o->transform().IsChildOf(go.transform())) End(e);
  Compact();
}

void RoutineRunner::Resume(RoutinePhase phase, double scaledNow, double unscaledNow, bool scaledRunning) {
  // Scaled waits stand still with scaled time, those of no length included.
  const bool update = phase == RoutinePhase::Update;
  // Routines started during this pass are appended past n, so the loop does not visit them.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    if (!entries_[i].owner) {
      End(entries_[i]);
      continue;
    }
    RoutinePromise& p = entries_[i].handle.promise();
    // Holds a wait over to a later frame than the one it began in: a zero-second wait begun in
    // frame 10 ends in frame 11 at the earliest.
    const bool later = Time::frameCount > p.frame;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = update; break;
      // The small tolerance keeps rounding in the clock from costing a wait an extra frame.
      case WaitKind::Seconds: ready = update && later && scaledRunning && scaledNow + 1e-9 >= p.until; break;
      case WaitKind::Realtime: ready = update && later && unscaledNow + 1e-9 >= p.until; break;
      case WaitKind::NextFrame: ready = update && later; break;
      case WaitKind::Until: ready = update && later && (!p.predicate || p.predicate()); break;
      case WaitKind::FixedUpdate: ready = phase == RoutinePhase::Fixed; break;
      case WaitKind::EndOfFrame: ready = phase == RoutinePhase::EndOfFrame; break;
      case WaitKind::Routine: ready = update && p.awaited == 0; break;
    }
    if (ready && !entries_[i].dead) ResumeAt(i);
  }
  Compact();
}

void RoutineRunner::ResumeAt(size_t index) {
  auto h = entries_[index].handle;
  const uint64_t id = entries_[index].id;
  // Cleared before the resume, so that afterwards the promise holds only a wait set during this
  // run.
  h.promise().wait = WaitKind::None;
  ++depth_;
  h.resume();
  --depth_;
  if (!h.done()) {
    h.promise().frame = Time::frameCount;
    return;
  }
  // Found again: the routine may have started others and moved the list.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != id) continue;
    const bool awaited = entries_[i].awaited;
    entries_[i].awaited = false;
    entries_[i].dead = true;
    if (!awaited) return;
    // A waiter goes on at once, in the pass where the routine it waited for ended.
    for (size_t w = 0; w < entries_.size(); ++w) {
      Entry& e = entries_[w];
      if (e.dead || !e.owner || e.handle.promise().wait != WaitKind::Routine || e.handle.promise().awaited != id)
        continue;
      e.handle.promise().awaited = 0;
      // Recursion carries a chain through in one pass: if A waits for B and B for C, the end of C
      // resumes B, and if B then ends, A. The reference e is not used after this call, since the
      // resumed routine may grow entries_.
      ResumeAt(w);
    }
    return;
  }
}

void RoutineRunner::End(Entry& e) {
  e.dead = true;
  if (!e.awaited) return;
  e.awaited = false;
  // Waiters are released, not resumed here: with awaited at 0, their wait passes the test in
  // Resume's Update phase.
  for (auto& w : entries_) {
    RoutinePromise& p = w.handle.promise();
    if (!w.dead && p.wait == WaitKind::Routine && p.awaited == e.id) p.awaited = 0;
  }
}

bool RoutineRunner::Await(uint64_t awaited, RoutinePromise& waiter) {
  for (auto& e : entries_) {
    if (e.id != awaited) continue;
    // A false result from await_suspend lets the waiter continue immediately, as it does for an id
    // no longer in the list.
    if (e.dead) return false;
    e.awaited = true;
    waiter.wait = WaitKind::Routine;
    waiter.awaited = awaited;
    return true;
  }
  return false;
}

void RoutineRunner::Compact() {
  VANDREL_ASSERT(depth_ >= 0, "routine resumes unbalanced");
  if (depth_ != 0) return;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.dead) return false;
    if (e.handle) e.handle.destroy();
    return true;
  });
}

// Marks entries directly, without End, because the waiters are freed too. nextId_ keeps counting,
// so an old Coroutine cannot match a routine started later.
void RoutineRunner::Reset() {
  VANDREL_ASSERT(depth_ == 0, "routines reset from inside a routine");
  for (auto& e : entries_) e.dead = true;
  depth_ = 0;
  Compact();
}

}  // namespace platform
