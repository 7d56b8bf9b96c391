#pragma once
// Calls by name: the per-class tables that name a behaviour's reachable methods, the calls
// scheduled on scaled time (Invoke, InvokeRepeating), and the bound on names calling themselves
// back. Owned by the engine; behaviours reach it through their Invoke family and CallByName.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/message.h"
#include "platform/core/object.h"

namespace platform {

class Behaviour;
class GameObject;

struct ScheduledCall {
  Ref<Behaviour> target;
  std::string_view name;  // the call table's own copy: scheduling copies no name
  double due = 0.0;
  double rate = -1.0;      // < 0: once
  uint64_t seq = 0;        // order of scheduling, for calls due together
  int notBeforeFrame = 0;  // a call never fires in the pass that scheduled it
  int repeats = 0;         // fired again within the current frame's pass
  bool cancelled = false;
};

class CallScheduler {
 public:
  // The table of `b`'s class, built by its BindCalls on first use.
  const CallTable& TableFor(Behaviour& b);

  // A new pending call of `b` due at `due` (scaled seconds); `rate` < 0 fires once. The entry is
  // shared with the behaviour, which cancels by marking it. `method` must be a name stored in `b`'s
  // call table (CallTable::StoredName).
  std::shared_ptr<ScheduledCall> Schedule(Behaviour& b, std::string_view method, double due, double rate);
  // Fires the calls due by `now`, in due-time order, then scheduling order; a repeating call due
  // several times fires up to a per-frame cap. Cost: one look at every pending call per frame.
  void FireDue(double now, int frame);
  // Drops fired, cancelled and orphaned calls.
  void Prune();

  // Enters a call by name on `go`; false (one error line per object and name) when the name is
  // already under way there kMaxReentry times, or calls by name nest beyond kMaxNesting.
  bool Enter(const GameObject& go, std::string_view name);
  void Leave();

  void Reset();

  // How often one name may be under way on one object at once (a message may reach a handler that
  // sends it again, once or twice, on purpose); deeper, the call is dropped.
  static constexpr int kMaxReentry = 4;
  static constexpr int kMaxNesting = 128;

 private:
  void Report(const GameObject& go, std::string_view name, const std::string& why);

  std::vector<std::shared_ptr<ScheduledCall>> calls_;
  std::vector<std::shared_ptr<ScheduledCall>> due_;      // reused every frame
  std::vector<std::shared_ptr<ScheduledCall>> spare_;    // dropped entries no one holds, for reuse
  std::vector<std::shared_ptr<ScheduledCall>> retired_;  // dropped entries a behaviour still holds
  uint64_t nextSeq_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<CallTable>> tables_;

  // Calls by name under way (messages, scheduled calls, direct ones), innermost last.
  struct ActiveCall {
    const GameObject* object;
    std::string_view name;
  };
  std::array<ActiveCall, kMaxNesting> active_{};
  int activeCount_ = 0;
  std::unordered_set<std::string> reported_;
};

}  // namespace platform
