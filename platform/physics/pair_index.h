#pragma once
// Bullet's pair cache for the query world, with each collider's pairs listed on its record: taking
// a collider out then drops its own pairs, where Bullet's cache would walk all of them, twice (a
// crowd has a hundred thousand, and pooled projectiles come and go every step).
//
// Cost: a pair made or dropped links or unlinks two entries, found through the pair itself;
// taking a collider out costs its own pairs. The entries live in one pool, reused: nothing is
// allocated once the pool has grown to the crowd. Internal to platform/physics.

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class IndexedPairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // For tests: how many pairs the record lists, and whether every pair in the cache is listed on
  // both its records, and `listed` (all the records' lists together) holds nothing more.
  size_t Listed(const Collider::Body& b) const;
  bool ListsMatch(size_t listed) const;

  static constexpr uint32_t kNone = UINT32_MAX;

 private:
  // Pair r's entries are links_[2r], in the list of its first proxy, and links_[2r + 1], in its
  // second's; the pair keeps r + 1 in its spare field. Free pairs are chained through their first
  // entry's `next`.
  struct Link {
    btBroadphaseProxy* other = nullptr;
    uint32_t prev = kNone, next = kNone;
  };
  void Join(uint32_t link, btBroadphaseProxy* owner, btBroadphaseProxy* other);
  void Leave(uint32_t link, btBroadphaseProxy* owner);
  std::vector<Link> links_;
  uint32_t free_ = kNone;
  std::vector<btBroadphaseProxy*> scratch_;
};

}  // namespace platform
