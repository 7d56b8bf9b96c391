#pragma once
// A UI event: listeners called in the order they were added.
//
// Listeners are plain callables or calls by name on a behaviour; a call by name holds a weak handle
// and is skipped once its target is gone, so a scene may bind a button to a component that is later
// destroyed. Adding or removing listeners from inside a listener is safe: a listener added during an
// invocation first runs at the next one.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"

namespace platform {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back(Entry{nextId_, std::move(fn), {}, {}});
    return nextId_++;
  }
  // Calls `method` (bound in the target's BindCalls) with the event's argument, if any.
  int AddListener(Behaviour& target, std::string_view method) {
    listeners_.push_back(Entry{nextId_, nullptr, Ref<Behaviour>(&target), std::string(method)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto& e : listeners_)
      if (e.id == id) e.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e.removed = true;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& e : listeners_) n += e.removed ? 0 : 1;
    return n;
  }
  // How many times the event has fired, for tests.
  int invokeCount() const { return invokes_; }

  void Invoke(Args... args) {
    ++invokes_;
    ++depth_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i].removed) continue;
      if (listeners_[i].fn) {
        Listener fn = listeners_[i].fn;  // the listener may remove itself while running
        fn(args...);
        continue;
      }
      CallByName(listeners_[i], args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    Ref<Behaviour> target;
    std::string method;
    bool removed = false;
  };

  void CallByName(Entry& e, Args... args) {
    Behaviour* b = e.target.get();
    if (!b) return;
    MessageArg arg;
    if constexpr (sizeof...(Args) == 1) arg = MessageArg(static_cast<std::decay_t<Args>>(args)...);
    if (!b->CallByName(e.method, arg))
      Debug::LogError("UI event: no method '" + e.method + "' is bound on " + b->name());
  }

  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int invokes_ = 0;
  int depth_ = 0;
};

}  // namespace platform
