#include "platform/core/call_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/engine_assert.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

namespace {
// A repeating call may be due several times in one long frame; the cap keeps a tiny rate from
// stalling the frame.
constexpr int kMaxRepeatsPerFrame = 64;

bool FiresBefore(const std::shared_ptr<ScheduledCall>& a, const std::shared_ptr<ScheduledCall>& b) {
  if (a->due != b->due) return a->due < b->due;
  return a->seq < b->seq;
}
}  // namespace

const CallTable& CallScheduler::TableFor(Behaviour& b) {
  auto key = std::type_index(typeid(b));
  auto it = tables_.find(key);
  if (it != tables_.end()) return *it->second;
  auto table = std::make_unique<CallTable>();
  b.BindCalls(*table);
  return *tables_.emplace(key, std::move(table)).first->second;
}

std::shared_ptr<ScheduledCall> CallScheduler::Schedule(Behaviour& b, std::string_view method, double due, double rate) {
  std::shared_ptr<ScheduledCall> c;
  if (spare_.empty()) {
    c = std::make_shared<ScheduledCall>();
  } else {
    c = std::move(spare_.back());
    spare_.pop_back();
  }
  c->target = Ref<Behaviour>(&b);
  c->name = method;
  c->due = due;
  c->rate = rate;
  c->seq = nextSeq_++;
  c->notBeforeFrame = Time::frameCount + 1;
  c->repeats = 0;
  c->cancelled = false;
  calls_.push_back(c);
  return c;
}

void CallScheduler::FireDue(double now, int frame) {
  // The due list holds shared owners, so calls scheduled or cancelled while firing are safe. A
  // repeating call that is due again this frame goes back into the list at its place by due time.
  due_.clear();
  for (auto& c : calls_) {
    if (c->cancelled || c->notBeforeFrame > frame || c->due > now + 1e-9) continue;
    c->repeats = 0;
    due_.push_back(c);
  }
  std::sort(due_.begin(), due_.end(), FiresBefore);  // a total order: seq is unique
  for (size_t i = 0; i < due_.size(); ++i) {
    std::shared_ptr<ScheduledCall> c = due_[i];  // the list may grow below
    if (c->cancelled) continue;
    Behaviour* target = c->target.get();
    if (!target) {
      c->cancelled = true;
      continue;
    }
    if (c->rate > 0.0) {
      c->due += c->rate;
      if (c->due <= now + 1e-9 && ++c->repeats < kMaxRepeatsPerFrame)
        due_.insert(std::upper_bound(due_.begin() + static_cast<std::ptrdiff_t>(i) + 1, due_.end(), c, FiresBefore), c);
    } else {
      c->cancelled = true;
    }
    target->CallByName(c->name);
  }
  due_.clear();
}

// An entry dropped here is reused once no behaviour holds it any more: the behaviours' own lists
// let go of spent calls only at their next look, so such entries wait in retired_ until then.
void CallScheduler::Prune() {
  auto recycle = [this](std::shared_ptr<ScheduledCall>& c) {
    if (c.use_count() == 1) spare_.push_back(std::move(c));
    else retired_.push_back(std::move(c));
  };
  size_t kept = 0;
  for (size_t i = 0; i < retired_.size(); ++i) {
    if (retired_[i].use_count() == 1) spare_.push_back(std::move(retired_[i]));
    else if (kept++ != i) retired_[kept - 1] = std::move(retired_[i]);
  }
  retired_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < calls_.size(); ++i) {
    std::shared_ptr<ScheduledCall>& c = calls_[i];
    if (c->cancelled || !c->target) recycle(c);
    else if (kept++ != i) calls_[kept - 1] = std::move(c);
  }
  calls_.resize(kept);
}

bool CallScheduler::Enter(const GameObject& go, std::string_view name) {
  int same = 0;
  for (int i = 0; i < activeCount_; ++i) {
    const ActiveCall& a = active_[static_cast<size_t>(i)];
    if (a.object == &go && a.name == name) ++same;
  }
  if (same >= kMaxReentry) {
    Report(go, name, "it re-entered itself on this object more than " + std::to_string(kMaxReentry) + " times");
    return false;
  }
  if (activeCount_ >= kMaxNesting) {
    Report(go, name, "calls by name nested more than " + std::to_string(kMaxNesting) + " deep");
    return false;
  }
  active_[static_cast<size_t>(activeCount_++)] = {&go, name};
  return true;
}

void CallScheduler::Leave() {
  VANDREL_ASSERT(activeCount_ > 0, "a call by name left that was never entered");
  --activeCount_;
}

void CallScheduler::Report(const GameObject& go, std::string_view name, const std::string& why) {
  std::string key = std::string(name) + "@" + std::to_string(go.GetInstanceID());
  if (!reported_.insert(std::move(key)).second) return;
  Debug::LogError("Call of " + std::string(name) + " on '" + go.name + "' dropped: " + why);
}

void CallScheduler::Reset() {
  calls_.clear();
  due_.clear();
  spare_.clear();
  retired_.clear();
  reported_.clear();
}

}  // namespace platform
