/*
 * Sorts items into hashed buckets by the ground cells their bounds cover, or into one list when
 * they are too wide or not finite. Place records in the caller's Slot where the item went, and a
 * later Place or Remove finds its entries from that, so the same slot must come back unchanged.
 * While an item is in the large list, its slot must also stay at its address, as largeSlots_
 * points to it.
 */
#include "platform/physics/query_grid.h"

namespace platform {

void QueryGrid::Place(void* item, Slot& slot, const Vector3& lo, const Vector3& hi, bool forceLarge,
                      const Probe& probe) {
  ++version_;
  Entry entry{item, probe};
  // CellOf casts to int, which is undefined for infinities and NaN, so such bounds must not reach
  // it.
  const bool finite = std::isfinite(lo.x) && std::isfinite(lo.z) && std::isfinite(hi.x) && std::isfinite(hi.z);
  // The limit is on width, not on cells: 16 units still pass, and a box from x = 1 to 17 covers
  // five cells, 0 to 4.
  const bool large =
      forceLarge || !finite || hi.x - lo.x > kCellSize * kMaxCellsPerSide || hi.z - lo.z > kCellSize * kMaxCellsPerSide;
  if (large) {
    if (slot.placed && slot.large) {
      large_[slot.largeIndex] = entry;
      return;
    }
    Remove(item, slot);
    slot.placed = slot.large = true;
    slot.largeIndex = large_.size();
    large_.push_back(entry);
    largeSlots_.push_back(&slot);
    return;
  }
  const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.z), z1 = CellOf(hi.z);
  entry.probe.oneCell = x0 == x1 && z0 == z1;
  if (slot.placed && !slot.large && slot.x0 == x0 && slot.x1 == x1 && slot.z0 == z0 && slot.z1 == z1) {
    UpdateInCells(entry, slot);
    return;
  }
  // Finds the old entries by the slot's old rectangle, so it must run before the new one is
  // written.
  Remove(item, slot);
  slot.placed = true;
  slot.large = false;
  slot.x0 = x0, slot.x1 = x1, slot.z0 = z0, slot.z1 = z1;
  AddToCells(entry, slot);
}

void QueryGrid::Remove(void* item, Slot& slot) {
  if (!slot.placed) return;
  ++version_;
  if (slot.large) {
    const size_t i = slot.largeIndex;
    // The last entry fills the gap and its slot is told the new index: taking out 1 of four moves
    // entry 3 to 1.
    large_[i] = large_.back();
    largeSlots_[i] = largeSlots_.back();
    largeSlots_[i]->largeIndex = i;
    large_.pop_back();
    largeSlots_.pop_back();
  } else {
    RemoveFromCells(item, slot);
  }
  slot.placed = slot.large = false;
}

size_t QueryGrid::CountNear(const Vector3& lo, const Vector3& hi) const {
  const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.z), z1 = CellOf(hi.z);
  // Zero here means too wide to count, not empty: 64 by 64 cells pass, 65 by 64 do not.
  if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxWalkCells) return 0;
  size_t n = 0;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) n += buckets_[BucketOf(x, z)].size();
  return n;
}

void QueryGrid::Clear() {
  ++version_;
  for (auto& b : buckets_) b.clear();
  spares_.clear();
  std::fill(spare_.begin(), spare_.end(), false);
  large_.clear();
  largeSlots_.clear();
}

void QueryGrid::AddToCells(const Entry& entry, Slot& slot) {
  for (int x = slot.x0; x <= slot.x1; ++x)
    for (int z = slot.z0; z <= slot.z1; ++z) {
      const size_t bucket = BucketOf(x, z);
      auto& b = buckets_[bucket];
      if (b.size() == b.capacity()) MakeRoom(bucket);
      slot.hint = b.size();
      b.push_back(entry);
    }
}

void QueryGrid::MakeRoom(size_t bucket) {
  auto& b = buckets_[bucket];
  // Spares filled again since they were listed are struck off as they come up.
  while (!spares_.empty() && !buckets_[spares_.back()].empty()) {
    spare_[spares_.back()] = false;
    spares_.pop_back();
  }
  // Only a spare with strictly more room is worth the swap, which also keeps a bucket from being
  // its own donor.
  if (spares_.empty() || buckets_[spares_.back()].capacity() <= b.capacity()) {
    if (b.capacity() == 0) b.reserve(kFirstBucketCapacity);  // one allocation, not one per doubling
    return;
  }
  // The spare's room for this bucket's entries; the spare keeps this one's, empty.
  const size_t donor = spares_.back();
  auto& d = buckets_[donor];
  b.swap(d);
  b.insert(b.end(), d.begin(), d.end());
  d.clear();
  // A bucket that had no room gave none in exchange, so the donor has nothing left to lend.
  if (d.capacity() == 0) {
    spare_[donor] = false;
    spares_.pop_back();
  }
}

void QueryGrid::UpdateInCells(const Entry& entry, Slot& slot) {
  if (slot.x0 == slot.x1 && slot.z0 == slot.z1) {
    // One cell, so one entry in its bucket.
    auto& b = buckets_[BucketOf(slot.x0, slot.z0)];
    // Removing other items moves entries within the bucket, so the hint counts only if it still
    // names this item.
    if (slot.hint >= b.size() || b[slot.hint].item != entry.item) {
      auto it = std::find_if(b.begin(), b.end(), [&entry](const Entry& e) { return e.item == entry.item; });
      if (it == b.end()) return;
      slot.hint = static_cast<size_t>(it - b.begin());
    }
    b[slot.hint] = entry;
    return;
  }
  // Two cells hashed to one bucket hold two entries: each cell updates every one of the item's.
  for (int x = slot.x0; x <= slot.x1; ++x)
    for (int z = slot.z0; z <= slot.z1; ++z)
      for (Entry& e : buckets_[BucketOf(x, z)])
        if (e.item == entry.item) e = entry;
}

void QueryGrid::RemoveFromCells(void* item, const Slot& slot) {
  // One entry per covered cell; two cells hashed to one bucket hold two entries, removed one each.
  for (int x = slot.x0; x <= slot.x1; ++x)
    for (int z = slot.z0; z <= slot.z1; ++z) {
      const size_t bucket = BucketOf(x, z);
      auto& b = buckets_[bucket];
      auto it = std::find_if(b.begin(), b.end(), [item](const Entry& e) { return e.item == item; });
      if (it == b.end()) continue;
      *it = b.back();
      b.pop_back();
      // A bucket refilled and emptied again may still be listed; the flag keeps it from being
      // listed twice.
      if (b.empty() && !spare_[bucket]) {
        spare_[bucket] = true;
        spares_.push_back(static_cast<uint32_t>(bucket));
      }
    }
}

}  // namespace platform
