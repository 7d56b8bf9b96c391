#include "platform/physics/pair_index.h"

#include <algorithm>

#include "platform/physics/physics_world_internal.h"

namespace platform {

using physics_detail::BodyOf;

namespace {

std::vector<btBroadphaseProxy*>& PairedWith(const btBroadphaseProxy* proxy) {
  return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))->paired;
}

void Drop(std::vector<btBroadphaseProxy*>& list, const btBroadphaseProxy* other) {
  auto it = std::find(list.begin(), list.end(), other);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

IndexedPairCache::IndexedPairCache() {
  // Public on the base alone.
  static_cast<btOverlappingPairCache*>(this)->setInternalGhostPairCallback(&lists_);
}

btBroadphasePair* IndexedPairCache::Lists::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  PairedWith(proxy0).push_back(proxy1);
  PairedWith(proxy1).push_back(proxy0);
  return nullptr;
}

void* IndexedPairCache::Lists::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                     btDispatcher*) {
  Drop(PairedWith(proxy0), proxy1);
  Drop(PairedWith(proxy1), proxy0);
  return nullptr;
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // Copied first: each removal takes the pair off both lists.
  scratch_ = PairedWith(proxy);
  for (btBroadphaseProxy* other : scratch_) removeOverlappingPair(proxy, other, dispatcher);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (btBroadphaseProxy* other : PairedWith(proxy))
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

bool IndexedPairCache::ListsMatch(size_t listed) {
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    const auto& a = PairedWith(p.m_pProxy0);
    const auto& b = PairedWith(p.m_pProxy1);
    if (std::count(a.begin(), a.end(), p.m_pProxy1) != 1 || std::count(b.begin(), b.end(), p.m_pProxy0) != 1)
      return false;
  }
  return listed == 2 * static_cast<size_t>(pairs.size());
}

}  // namespace platform
