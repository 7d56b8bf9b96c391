/*
 * Keeps, beside Bullet's hashed pair cache, a doubly linked list of pairs for each collider, whose
 * head is firstPairLink on the body record. Adding a pair takes a number from the free chain or
 * grows the pool, then links one entry into each proxy's list; removing it undoes both before
 * Bullet drops the pair. Removal by proxy can then walk one list instead of the whole cache.
 */
#include "platform/physics/pair_index.h"

#include "platform/physics/physics_world_internal.h"

namespace platform {

using physics_detail::BodyOf;

namespace {

// Returned by reference so that Join and Leave can move the head of the list.
uint32_t& FirstLinkOf(const btBroadphaseProxy* proxy) {
  return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))->firstPairLink;
}

// The field holds the pair number plus one, so that null can mean not indexed: pair 0 is stored as
// 1.
uint32_t PairOf(const btBroadphasePair& pair) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pair.m_internalInfo1) - 1);
}

}  // namespace

// Puts the entry at the front, so no walk is needed.
void IndexedPairCache::Join(uint32_t link, btBroadphaseProxy* owner, btBroadphaseProxy* other) {
  uint32_t& first = FirstLinkOf(owner);
  links_[link] = Link{other, kNone, first};
  if (first != kNone) links_[first].prev = link;
  first = link;
}

// An entry without a predecessor is the head, so the record itself must then move on to the next
// entry.
void IndexedPairCache::Leave(uint32_t link, btBroadphaseProxy* owner) {
  const Link l = links_[link];
  if (l.prev != kNone) links_[l.prev].next = l.next;
  else FirstLinkOf(owner) = l.next;
  if (l.next != kNone) links_[l.next].prev = l.prev;
}

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (!pair || pair->m_internalInfo1) return pair;  // refused, or known already
  uint32_t r = free_;
  if (r != kNone) {
    free_ = links_[2 * static_cast<size_t>(r)].next;
  } else {
    // With 6 entries in the pool the new pair is number 3 and owns entries 6 and 7.
    r = static_cast<uint32_t>(links_.size() / 2);
    links_.resize(links_.size() + 2);
  }
  // The proxies are read from the pair, not the arguments, because Bullet may store them in
  // swapped order and the even entry must belong to m_pProxy0.
  Join(2 * r, pair->m_pProxy0, pair->m_pProxy1);
  Join(2 * r + 1, pair->m_pProxy1, pair->m_pProxy0);
  pair->m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(r) + 1);
  return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
  // Unlinking comes before the base call, which destroys the pair and with it the number that
  // leads to its entries.
  if (btBroadphasePair* pair = findPair(proxy0, proxy1); pair && pair->m_internalInfo1) {
    const uint32_t r = PairOf(*pair);
    Leave(2 * r, pair->m_pProxy0);
    Leave(2 * r + 1, pair->m_pProxy1);
    links_[2 * static_cast<size_t>(r)].next = free_;
    free_ = r;
    pair->m_internalInfo1 = nullptr;
  }
  return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // Gathered first: each removal unlinks its entries.
  scratch_.clear();
  for (uint32_t l = FirstLinkOf(proxy); l != kNone; l = links_[l].next) scratch_.push_back(links_[l].other);
  for (btBroadphaseProxy* other : scratch_) removeOverlappingPair(proxy, other, dispatcher);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // Cleaning leaves the pair in the cache and its links alone, so the list can be walked directly.
  for (uint32_t l = FirstLinkOf(proxy); l != kNone; l = links_[l].next)
    if (btBroadphasePair* pair = findPair(proxy, links_[l].other)) cleanOverlappingPair(*pair, dispatcher);
}

size_t IndexedPairCache::Listed(const Collider::Body& b) const {
  size_t n = 0;
  for (uint32_t l = b.firstPairLink; l != kNone; l = links_[l].next) ++n;
  return n;
}

bool IndexedPairCache::ListsMatch(size_t listed) const {
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  auto lists = [&](const btBroadphaseProxy* owner, uint32_t link, const btBroadphaseProxy* other) {
    if (links_[link].other != other) return false;
    for (uint32_t l = FirstLinkOf(owner); l != kNone; l = links_[l].next)
      if (l == link) return true;
    return false;
  };
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    if (!p.m_internalInfo1) return false;
    const uint32_t r = PairOf(p);
    if (!lists(p.m_pProxy0, 2 * r, p.m_pProxy1) || !lists(p.m_pProxy1, 2 * r + 1, p.m_pProxy0)) return false;
  }
  // Each pair has two entries, so 3 pairs need a total of 6; a higher total means stale entries
  // remain in some list.
  return listed == 2 * static_cast<size_t>(pairs.size());
}

}  // namespace platform
