#pragma once
// Bullet's pair cache for the query world, with each collider's pairs listed on its record: taking
// a collider out then drops its own pairs, where Bullet's cache would walk all of them, twice (a
// crowd has a hundred thousand, and pooled projectiles come and go every step).
//
// Cost: a pair made or dropped updates the two records' lists (a search of one list on dropping);
// taking a collider out costs its own pairs. Internal to platform/physics.

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace platform {

class IndexedPairCache : public btHashedOverlappingPairCache {
 public:
  IndexedPairCache();
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Whether every pair in the cache is listed on both its records, once, and `listed` (the length
  // of all the records' lists) holds nothing more: for tests.
  bool ListsMatch(size_t listed);

 private:
  // Told by the cache of every pair it makes and drops.
  class Lists : public btOverlappingPairCallback {
   public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
  };
  Lists lists_;
  std::vector<btBroadphaseProxy*> scratch_;
};

}  // namespace platform
