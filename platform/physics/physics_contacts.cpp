// Contacts of the physics world: trigger pairs, swept movers, solid hits, and their delivery.

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_assert.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world_internal.h"

namespace platform {

using namespace physics_detail;

void PhysicsWorld::AddTriggerPair(Collider::Body& x, Collider::Body& y) {
  if (&x == &y || !PairAllowed(x, y)) return;
  if (!x.rb && !y.rb && !x.moved && !y.moved) return;  // two static colliders never meet
  x.pairRound = y.pairRound = pairRound_;
  Collider::Body& a = x.seq < y.seq ? x : y;
  Collider::Body& b = x.seq < y.seq ? y : x;
  Pair p;
  p.a = a.handle;
  p.b = b.handle;
  p.seqA = a.seq;
  p.seqB = b.seq;
  triggerPairs_.push_back(p);
}

namespace {

enum class Touch { Yes, No, Unknown };

// Round shapes with round shapes and boxes are compared here; the rest through Bullet's manifolds.
template <class Shape>
bool ComparedExactly(const Shape& x, const Shape& y) {
  const bool xBox = x.frame.kind == ColliderShape::Kind::Box, yBox = y.frame.kind == ColliderShape::Kind::Box;
  return (x.round && (y.round || yBox)) || (y.round && xBox);
}

// Round shapes and boxes overlap as the collision shapes do: a capsule is its axis grown by its
// radius, a box its extents with the edges rounded by its margin. Touching counts.
// Read from a collider's record as synced, or from the shape it had at the last collection.
template <class Shape>
Touch Overlap(const Shape& x, const Shape& y) {
  if (!x.poseValid || !y.poseValid) return Touch::Unknown;
  if (x.round && y.round) {
    const float r = x.frame.dims.x + y.frame.dims.x;
    return shape_math::SegmentSegmentDistanceSq(x.segA, x.segB, y.segA, y.segB) <= r * r ? Touch::Yes : Touch::No;
  }
  const bool xBox = x.frame.kind == ColliderShape::Kind::Box, yBox = y.frame.kind == ColliderShape::Kind::Box;
  const Shape* round = x.round && yBox ? &x : y.round && xBox ? &y : nullptr;
  if (!round) return Touch::Unknown;
  const ShapeFrame& box = round == &x ? y.frame : x.frame;
  const Quaternion inverse = glm::inverse(box.rotation);
  const Vector3 a = inverse * (round->segA - box.center), b = inverse * (round->segB - box.center);
  const float margin = shape_math::BoxRounding(box.dims);
  const Vector3 inner = glm::max(box.dims - Vector3(margin), Vector3(0.0f));
  const float r = round->frame.dims.x + margin;
  return shape_math::SegmentBoxDistanceSq(a, b, inner) <= r * r ? Touch::Yes : Touch::No;
}

}  // namespace

bool physics_detail::OverlapIsExact(const Collider::Body& x, const Collider::Body& y) {
  return Overlap(x, y) != Touch::Unknown;
}

bool physics_detail::NeitherHears(const Collider::Body& x, const Collider::Body& y) {
  // Only shapes compared exactly: a side that starts hearing takes up such pairs from their last shapes.
  return !x.hears && !y.hears && ComparedExactly(x, y);
}

void physics_detail::QueryNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
  Collider::Body* x = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  Collider::Body* y = BodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (!x->rb && !y->rb && !x->moved && !y->moved) return;  // two static colliders never meet
  if (NeitherHears(*x, *y)) return;                        // a pair nobody is told of
  switch (Overlap(*x, *y)) {
    case Touch::Yes:
      if (x->trigger || y->trigger) PhysicsWorld::Get().AddTriggerPair(*x, *y);
      return;
    case Touch::No: return;
    case Touch::Unknown: btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info); return;
  }
}

namespace {

// Collects the colliders that a fast mover passed through during the step.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(PhysicsWorld& w, Collider::Body& self) : world_(w), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (other == &self_ || NeitherHears(self_, *other)) return false;
    return self_.trigger || other->trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    world_.AddTriggerPair(self_, *BodyOf(r.m_hitCollisionObject));
    return m_closestHitFraction;
  }

 private:
  PhysicsWorld& world_;
  Collider::Body& self_;
};

}  // namespace

void PhysicsWorld::SweepOne(Collider::Body& b) {
  const btTransform from(b.world.getRotation(), ToBt(b.stepCenter));
  SweepCollector collector(*this, b);
  queryWorld_->convexSweepTest(static_cast<const btConvexShape*>(b.btShape.get()), from, b.world, collector, 0.0f);
}

void PhysicsWorld::SweepFastMovers() {
  for (auto* b : colliders_) {
    const bool convex = b->btShape && b->shape.kind != ColliderShape::Kind::Mesh;
    if (!b->inQuery || !convex) {
      b->hasStepCenter = false;
      continue;
    }
    const Vector3 c = b->frame.center;
    if (b->hasStepCenter) {
      const float allowed = std::max(0.5f * shape_math::MinHalfExtent(b->frame), 1e-3f);
      if (glm::distance(c, b->stepCenter) > allowed) SweepOne(*b);
    }
    b->stepCenter = c;
    b->hasStepCenter = true;
  }
}

void PhysicsWorld::CollectTriggerPairs() {
  const int n = queryDispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = queryDispatcher_->getManifoldByIndexInternal(i);
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.0f;
    if (!touching) continue;
    auto* x = BodyOf(m->getBody0());
    auto* y = BodyOf(m->getBody1());
    if (OverlapIsExact(*x, *y)) continue;  // left from before its shapes could be compared: stale
    if (x->trigger || y->trigger) AddTriggerPair(*x, *y);
  }
  SortUniqueTriggers();
}

bool PhysicsWorld::Hears(const Collider::Body& b) const {
  // The receivers GatherTargets would find.
  if (!b.object->contactReceivers().empty()) return true;
  const Rigidbody* rb = b.rb ? b.rb->owner : b.owner->attachedRigidbody();
  return rb && &rb->gameObject() != b.object && !rb->gameObject().contactReceivers().empty();
}

void PhysicsWorld::RememberShapes() {
  for (auto* b : colliders_) {
    b->heardAtLast = b->hears;
    b->shapeRound = pairRound_;
    PairShape& s = b->lastShape;
    s.poseValid = b->poseValid && b->inQuery;
    s.round = b->round;
    s.frame = b->frame;
    s.segA = b->segA;
    s.segB = b->segB;
    s.reach = b->round ? b->reach : glm::length(b->frame.dims);
  }
}

void PhysicsWorld::RefreshHearing() {
  if (GameObject::componentChanges() == hearingSeen_ && !hearingDirty_) return;
  hearingSeen_ = GameObject::componentChanges();
  hearingDirty_ = false;
  woke_.clear();
  const uint64_t last = pairRound_ - 1;
  auto woke = [last](const Collider::Body& b) { return b.hears && !b.heardAtLast && b.shapeRound == last; };
  for (auto* b : colliders_) {
    const bool heard = b->hears;
    b->hears = Hears(*b);
    if (b->hears && !heard && b->inQuery) {
      // Its pairs with colliders that hear nothing were never made: put back, it makes them now.
      btBroadphaseProxy* proxy = b->query.getBroadphaseHandle();
      const int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
      queryWorld_->removeCollisionObject(&b->query);
      queryWorld_->addCollisionObject(&b->query, group, mask);
    }
    if (woke(*b) && b->lastShape.poseValid) woke_.push_back(b);
  }
  if (woke_.empty()) return;
  // The pairs the last collection left out because neither side heard, as it would have found them.
  const size_t known = lastTriggerPairs_.size();
  for (Collider::Body* w : woke_) {
    for (Collider::Body* o : colliders_) {
      if (o == w || o->heardAtLast || o->shapeRound != last || !o->lastShape.poseValid) continue;
      if (woke(*o) && o->seq < w->seq) continue;  // two that both start hearing: once
      if (!(w->trigger || o->trigger) || !PairAllowed(*w, *o)) continue;
      if (!w->rb && !o->rb && !w->moved && !o->moved) continue;
      const PairShape &x = w->lastShape, &y = o->lastShape;
      const float apart = x.reach + y.reach;
      if (glm::dot(x.frame.center - y.frame.center, x.frame.center - y.frame.center) > apart * apart) continue;
      if (!ComparedExactly(x, y) || Overlap(x, y) != Touch::Yes) continue;
      Collider::Body& a = w->seq < o->seq ? *w : *o;
      Collider::Body& b = w->seq < o->seq ? *o : *w;
      Pair p;
      p.a = a.handle;
      p.b = b.handle;
      p.seqA = a.seq;
      p.seqB = b.seq;
      p.told = true;
      lastTriggerPairs_.push_back(p);
      a.pairRound = b.pairRound = listedRound_;
    }
  }
  if (lastTriggerPairs_.size() == known) return;
  std::sort(lastTriggerPairs_.begin(), lastTriggerPairs_.end());
  listedSeqB_.clear();
  for (const Pair& p : lastTriggerPairs_) listedSeqB_.push_back(p.seqB);
}

Collider::Body* PhysicsWorld::SimCollider(const btCollisionObject* o, int index) const {
  if (o->getUserIndex() == kStaticTag) return BodyOf(o);
  const auto* rb = static_cast<const Rigidbody::Body*>(o->getUserPointer());
  if (rb->members.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(rb->members.size())) return rb->members.front();
  return rb->members[static_cast<size_t>(index)];
}

void PhysicsWorld::CollectCollisionPairs() {
  collisionPairs_.clear();
  const int n = simDispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = simDispatcher_->getManifoldByIndexInternal(i);
    const btManifoldPoint* touch = nullptr;
    for (int k = 0; k < m->getNumContacts() && !touch; ++k)
      if (m->getContactPoint(k).getDistance() <= kTouchDistance) touch = &m->getContactPoint(k);
    if (!touch) continue;
    Collider::Body* x = SimCollider(m->getBody0(), touch->m_index0);
    Collider::Body* y = SimCollider(m->getBody1(), touch->m_index1);
    if (!x || !y || !PairAllowed(*x, *y)) continue;
    const bool dynamic = (x->rb && !x->rb->kinematic) || (y->rb && !y->rb->kinematic);
    if (!dynamic) continue;
    const bool xFirst = x->seq < y->seq;
    Pair p;
    p.a = xFirst ? x->owner : y->owner;
    p.b = xFirst ? y->owner : x->owner;
    p.seqA = std::min(x->seq, y->seq);
    p.seqB = std::max(x->seq, y->seq);
    p.point = (FromBt(touch->getPositionWorldOnA()) + FromBt(touch->getPositionWorldOnB())) * 0.5f;
    const Vector3 onB = FromBt(touch->m_normalWorldOnB);  // points from body 1 toward body 0
    p.normal = xFirst ? onB : -onB;
    collisionPairs_.push_back(p);
  }
  SortUnique(collisionPairs_);
}

void PhysicsWorld::SortUniqueTriggers() {
  // A crowd makes thousands of trigger pairs a step: only their keys are sorted, and the pairs
  // the last step knew are taken from its list, in order, as the two are merged.
  pairKeys_.clear();
  // Where both creation numbers fit in 32 bits, a crowd's many pairs are radix sorted; a radix
  // pass costs its 65,536 counters, so a few pairs are sorted as usual.
  constexpr size_t kRadixPairs = 4096;
  uint64_t highest = 0;
  for (uint32_t i = 0; i < triggerPairs_.size(); ++i) {
    const Pair& p = triggerPairs_[i];
    highest = std::max(highest, p.seqA | p.seqB);
    pairKeys_.push_back({p.seqA, p.seqB, i});
  }
  if (highest <= 0xFFFFFFFFull && pairKeys_.size() >= kRadixPairs) {
    // Stable passes of 16 bits over (seqA, seqB): equal keys keep their order, as below. A pass
    // whose digit is zero throughout would leave the order as it is, and is skipped.
    spareKeys_.resize(pairKeys_.size());
    for (int pass = 0; pass < 4; ++pass) {
      const int shift = 16 * (pass % 2);
      if (shift > 0 && (highest >> shift) == 0) continue;
      auto digit = [&](const PairKey& k) { return ((pass < 2 ? k.seqB : k.seqA) >> shift) & 0xFFFFu; };
      std::fill(radixCounts_.begin(), radixCounts_.end(), 0u);
      for (const PairKey& k : pairKeys_) ++radixCounts_[digit(k) + 1];
      for (size_t d = 1; d < radixCounts_.size(); ++d) radixCounts_[d] += radixCounts_[d - 1];
      for (const PairKey& k : pairKeys_) spareKeys_[radixCounts_[digit(k)]++] = k;
      pairKeys_.swap(spareKeys_);
    }
  } else {
    std::sort(pairKeys_.begin(), pairKeys_.end(), [](const PairKey& x, const PairKey& y) {
      return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB != y.seqB ? x.seqB < y.seqB : x.index < y.index;
    });
  }
  // Repeats of a pair are alike (no point or normal), so any one will do.
  pairKeys_.erase(std::unique(pairKeys_.begin(), pairKeys_.end(),
                              [](const PairKey& x, const PairKey& y) { return x.seqA == y.seqA && x.seqB == y.seqB; }),
                  pairKeys_.end());
}

void PhysicsWorld::SortUnique(std::vector<Pair>& pairs) {
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.Same(y); }),
              pairs.end());
}

Vector3 PhysicsWorld::VelocityOf(const Collider::Body* b) const {
  if (!b || !b->rb) return Vector3{0.0f};
  return b->rb->stepVelocity;
}

void PhysicsWorld::DeliverEvents() {
  events_.clear();
  // The step's pairs, in key order: those the last step knew come from its list (told, as their
  // enter has been), the others are new. A stay is listed only while some behaviour has
  // OnTriggerStay: one that comes into being during this delivery hears its first in the next step.
  sortedPairs_.clear();
  const bool stays = Behaviour::StayListeners() > 0;
  size_t i = 0, j = 0;
  const size_t fresh = pairKeys_.size(), held = lastTriggerPairs_.size();
  while (i < fresh || j < held) {
    if (j < held && lastTriggerPairs_[j].ended) {
      ++j;  // had its exit already
      continue;
    }
    const PairKey* k = i < fresh ? &pairKeys_[i] : nullptr;
    const Pair* last = j < held ? &lastTriggerPairs_[j] : nullptr;
    auto before = [](uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; };
    if (!last || (k && before(k->seqA, k->seqB, last->seqA, last->seqB))) {
      sortedPairs_.push_back(triggerPairs_[k->index]);
      events_.push_back({ContactKind::TriggerEnter, sortedPairs_.back()});
      ++i;
    } else if (!k || before(last->seqA, last->seqB, k->seqA, k->seqB)) {
      events_.push_back({ContactKind::TriggerExit, *last});
      ++j;
    } else {
      sortedPairs_.push_back(*last);
      sortedPairs_.back().told = true;
      if (stays) events_.push_back({ContactKind::TriggerStay, sortedPairs_.back()});
      ++i, ++j;
    }
  }
  triggerPairs_.swap(sortedPairs_);
  listedRound_ = pairRound_;
  // Beside the list, for a collider going away to find the pairs that name it second.
  listedSeqB_.clear();
  for (const Pair& p : triggerPairs_) listedSeqB_.push_back(p.seqB);
  i = j = 0;
  for (const Pair& p : collisionPairs_) {
    while (j < lastCollisionPairs_.size() && lastCollisionPairs_[j] < p) ++j;
    const bool known = j < lastCollisionPairs_.size() && lastCollisionPairs_[j].Same(p);
    if (!known) events_.push_back({ContactKind::CollisionEnter, p});
  }
  std::swap(triggerPairs_, lastTriggerPairs_);
  std::swap(collisionPairs_, lastCollisionPairs_);
  for (size_t e = 0; e < events_.size(); ++e) {
    const Event ev = events_[e];
    if (ev.kind == ContactKind::CollisionEnter) {
      if (ev.pair.a && ev.pair.b) DeliverCollision(*ev.pair.a, *ev.pair.b, ev.pair, true);
      if (ev.pair.a && ev.pair.b) DeliverCollision(*ev.pair.b, *ev.pair.a, ev.pair, false);
      continue;
    }
    // A stay no receiver of either side would hear is a call to nobody: checked as delivery
    // would find them, now.
    if (ev.kind == ContactKind::TriggerStay &&
        (Behaviour::StayListeners() == 0 ||
         (ev.pair.a && ev.pair.b && !HearsStay(*ev.pair.a) && !HearsStay(*ev.pair.b))))
      continue;
    if (ev.pair.a && ev.pair.b) DeliverTrigger(ev.kind, *ev.pair.a, *ev.pair.b, ev.pair.a.get());
    if (ev.pair.a && ev.pair.b) DeliverTrigger(ev.kind, *ev.pair.b, *ev.pair.a, ev.pair.a.get());
    if (ev.kind == ContactKind::TriggerEnter) MarkTold(ev.pair);
  }
}

void PhysicsWorld::MarkTold(const Pair& p) {
  auto it = std::lower_bound(lastTriggerPairs_.begin(), lastTriggerPairs_.end(), p);
  if (it != lastTriggerPairs_.end() && it->Same(p) && !it->ended) it->told = true;
}

bool PhysicsWorld::HearsStay(Collider& self) const {
  GameObject& go = self.gameObject();
  if (go.hearsTriggerStay()) return true;
  Rigidbody* rb = self.body_ && self.body_->rb ? self.body_->rb->owner : self.attachedRigidbody();
  return rb && &rb->gameObject() != &go && rb->gameObject().hearsTriggerStay();
}

void PhysicsWorld::GatherTargets(Collider& self, std::vector<Ref<Behaviour>>& out) {
  out.clear();
  GameObject& go = self.gameObject();
  // Behaviours without a contact callback would do nothing when told: left out.
  for (Behaviour* b : go.contactReceivers()) out.push_back(b);
  Rigidbody* rb = self.body_ && self.body_->rb ? self.body_->rb->owner : self.attachedRigidbody();
  if (!rb || &rb->gameObject() == &go) return;
  for (Behaviour* b : rb->gameObject().contactReceivers()) out.push_back(b);
}

size_t PhysicsWorld::EnteredReceivers(const Pair& p, const Collider& survivor, size_t all) const {
  const Delivery& d = delivery_;
  const bool now = d.active && d.enter &&
                   ((d.self == p.a.get() && d.other == p.b.get()) || (d.self == p.b.get() && d.other == p.a.get()));
  if (!now) return p.told ? all : 0;
  if (d.self == &survivor) return d.receiver + 1;
  return d.firstSide == &survivor ? all : 0;  // the leaving side is being told: the survivor's went first
}

void PhysicsWorld::EndContactsOf(Collider& gone) {
  // A collider no pair of the last step named has none to end: most that go (spent projectiles
  // among them) need not look through a crowd's thousands.
  if (!gone.body_ || gone.body_->pairRound < listedRound_) return;
  if (exitDepth_ == exitBuffers_.size()) exitBuffers_.emplace_back();
  ExitBuffers& buf = exitBuffers_[exitDepth_];
  // Taken out first, marked ended where they stand: receivers below may remove more colliders, and
  // the pairs must not end twice. Found by creation number, which names one collider for good. A
  // pair's first collider is the older, and pairs are in key order: those naming `gone` second
  // all lie before those naming it first.
  buf.pairs.clear();
  const uint64_t seq = gone.body_->seq;
  const auto first = std::lower_bound(lastTriggerPairs_.begin(), lastTriggerPairs_.end(), seq,
                                      [](const Pair& p, uint64_t s) { return p.seqA < s; });
  const size_t before = static_cast<size_t>(first - lastTriggerPairs_.begin());
  VANDREL_ASSERT(listedSeqB_.size() == lastTriggerPairs_.size(), "the trigger pairs' keys are out of step");
  for (size_t i = 0; i < before; ++i) {
    if (listedSeqB_[i] != seq || lastTriggerPairs_[i].ended) continue;
    buf.pairs.push_back(lastTriggerPairs_[i]);
    lastTriggerPairs_[i].ended = true;
  }
  for (auto it = first; it != lastTriggerPairs_.end() && it->seqA == seq; ++it) {
    if (it->ended) continue;
    buf.pairs.push_back(*it);
    it->ended = true;
  }
  if (buf.pairs.empty()) return;
  ++exitDepth_;
  const Ref<Collider> goneRef(&gone);
  for (size_t k = 0; k < exitBuffers_[exitDepth_ - 1].pairs.size(); ++k) {
    ExitBuffers& mine = exitBuffers_[exitDepth_ - 1];  // the list of buffers may grow below
    const Pair p = mine.pairs[k];
    Collider* survivor = p.a.get() == &gone ? p.b.get() : p.a.get();
    if (!survivor || !survivor->body_ || !goneRef) continue;
    const bool during = delivery_.active && delivery_.self == survivor;
    if (during) {
      mine.receivers.assign(targets_.begin(), targets_.end());
    } else {
      GatherTargets(*survivor, mine.receivers);
    }
    mine.receivers.resize(std::min(mine.receivers.size(), EnteredReceivers(p, *survivor, mine.receivers.size())));
    for (size_t i = 0; i < exitBuffers_[exitDepth_ - 1].receivers.size(); ++i) {
      Behaviour* b = exitBuffers_[exitDepth_ - 1].receivers[i].get();
      Collider* o = goneRef.get();
      if (!b || !o || !b->gameObject().activeInHierarchy()) continue;
      b->OnTriggerExit(*o);
    }
  }
  --exitDepth_;
}

void PhysicsWorld::DeliverTrigger(ContactKind kind, Collider& self, Collider& other, const Collider* firstSide) {
  GatherTargets(self, targets_);
  const Ref<Collider> selfRef(&self), otherRef(&other);
  delivery_ = {true, kind == ContactKind::TriggerEnter, &self, &other, firstSide, 0};
  // Receivers may destroy or disable anything; every handle is checked before each call, and a
  // collider that left the world during the delivery has had its exit.
  for (size_t i = 0; i < targets_.size(); ++i) {
    Behaviour* b = targets_[i].get();
    Collider* o = otherRef.get();
    if (!o || !selfRef || !o->body_ || !selfRef->body_) break;
    if (!b || !b->gameObject().activeInHierarchy()) continue;
    delivery_.receiver = i;
    switch (kind) {
      case ContactKind::TriggerEnter: b->OnTriggerEnter(*o); break;
      case ContactKind::TriggerStay: b->OnTriggerStay(*o); break;
      default: b->OnTriggerExit(*o); break;
    }
  }
  delivery_ = {};
}

void PhysicsWorld::DeliverCollision(Collider& self, Collider& other, const Pair& p, bool selfIsA) {
  GatherTargets(self, targets_);
  const Ref<Collider> otherRef(&other);
  const Vector3 relative = VelocityOf(other.body_) - VelocityOf(self.body_);
  for (size_t i = 0; i < targets_.size(); ++i) {
    Behaviour* b = targets_[i].get();
    Collider* o = otherRef.get();
    if (!b || !o || !b->gameObject().activeInHierarchy()) continue;
    // Built per receiver: an earlier one may have removed the other's rigidbody.
    Collision c;
    c.collider = o;
    c.rigidbody = o->body_ && o->body_->rb ? o->body_->rb->owner : nullptr;
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &o->transform();
    c.gameObject = &o->gameObject();
    c.relativeVelocity = relative;
    c.contacts[0].point = p.point;
    c.contacts[0].normal = selfIsA ? p.normal : -p.normal;
    b->OnCollisionEnter(c);
  }
}

}  // namespace platform
