#pragma once
// Scratch lists for engine walks that may re-enter themselves (a message handler sending another
// message, an OnDisable deactivating another object). One list per nesting depth, kept with its
// capacity, so a walk allocates only the first time it reaches a depth or a larger size.

#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <class T>
class ScratchLists {
 public:
  // The list of the current depth, empty, for the lifetime of the lease.
  class Lease {
   public:
    explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Take()) {}
    ~Lease() {
      list_.clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

 private:
  std::vector<T>& Take() {
    if (depth_ == lists_.size()) lists_.emplace_back();
    return lists_[depth_++];
  }

  std::deque<std::vector<T>> lists_;  // a deque: a list stays in place while deeper ones are added
  size_t depth_ = 0;
};

}  // namespace platform
