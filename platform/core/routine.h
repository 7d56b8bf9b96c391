#pragma once
// Suspended routines as C++20 coroutines.
//
//   Routine Fade() { co_await WaitForSeconds(1.0f); ... }
//   StartCoroutine(Fade());
//
// A routine stops when its object is deactivated or destroyed, or by StopCoroutine; disabling its
// behaviour alone does not stop it. A routine may wait for another one it started, to that routine's
// end (`co_await StartCoroutine(Inner())`); a stopped routine has ended too. Stopping the waiting
// routine leaves the one it waited for running.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

enum class WaitKind { None, Seconds, Realtime, NextFrame, FixedUpdate, EndOfFrame, Until, Routine };

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the frame over to the engine.
  std::coroutine_handle<RoutinePromise> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  std::coroutine_handle<RoutinePromise> handle_;
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0.0;               // for Seconds (scaled time) and Realtime (unscaled time)
  int frame = 0;                    // for NextFrame: the frame that started the wait
  std::function<bool()> predicate;  // for Until
  uint64_t id = 0;                  // the engine's id of this routine, once started
  uint64_t awaited = 0;             // for Routine: the routine waited for; 0 once it has ended

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

namespace detail {
double ScaledNow();
double UnscaledNow();
int FrameNow();
// Makes `waiter` wait for the routine `awaited`; false when that one has already ended.
bool AwaitRoutine(uint64_t awaited, RoutinePromise& waiter);
}  // namespace detail

// Handle to a started routine, for StopCoroutine, and awaitable to its end. Empty when the routine
// finished at once.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }

  bool await_ready() const noexcept { return id == 0; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> h) const { return detail::AwaitRoutine(id, h.promise()); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().until = detail::ScaledNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = WaitKind::Realtime;
    h.promise().until = detail::UnscaledNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const { h.promise().wait = WaitKind::FixedUpdate; }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
