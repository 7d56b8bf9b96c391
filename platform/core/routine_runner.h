#pragma once
// The routines under way (StartCoroutine), resumed by the engine at the phases of a frame. Owned by
// the engine; behaviours reach it through their StartCoroutine family.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Behaviour;
class GameObject;

// Where in a frame routines are resumed.
enum class RoutinePhase { Update, Fixed, EndOfFrame };

class RoutineRunner {
 public:
  // Runs the routine up to its first wait; empty when it finished at once.
  Coroutine Start(Behaviour& owner, std::coroutine_handle<RoutinePromise> h);
  // Ends a routine of `owner`, or every routine of a behaviour, of one object, of a subtree.
  void Stop(uint64_t id, const Behaviour& owner);
  void StopOf(const Behaviour& b);
  void StopOnObject(const GameObject& go);
  void StopUnder(const GameObject& go);
  // Resumes every routine whose wait is over in this phase. Cost: one look at every routine.
  void Resume(RoutinePhase phase, double scaledNow, double unscaledNow, bool scaledRunning);
  // Makes `waiter` wait for the routine `awaited`; false when that one has already ended.
  bool Await(uint64_t awaited, RoutinePromise& waiter);
  // Ends and frees every routine.
  void Reset();

  // Nested resumes now under way (a routine starting another, a waiter going on).
  int depth() const { return depth_; }

 private:
  struct Entry {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    std::coroutine_handle<RoutinePromise> handle;
    bool dead = false;
    bool awaited = false;  // another routine waits for this one's end
  };

  // Resumes the routine at `index` now; one that ends hands over to the routines waiting for it.
  void ResumeAt(size_t index);
  // Marks a routine ended (finished or stopped); its waiters go on at the next update phase.
  void End(Entry& e);
  // Frees ended routines; only outside every resume, as their frames may be on the stack.
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
