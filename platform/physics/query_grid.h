#pragma once
// A uniform grid over the ground plane (x, z) of the colliders in the query world, kept up to date
// as they move, for the overlap queries and the first-hit rays. Scenes of characters of one size
// fit it: each small collider sits in the few cells its bounds cover; colliders wider than a few
// cells (floors, long walls, meshes) are kept in one list that every query looks at.
//
// Cells are hashed into a fixed table of buckets, so the grid needs no world size. Bucket lists
// keep their capacity, and an emptied one lends it to one that fills: once the buckets have grown
// to what the scene holds at its most, moving colliders allocates nothing. Each entry carries
// its collider's bounds and round shape, so that queries rule most entries out without reading the
// collider's record: a crowded cell is scanned as one run of memory.
// Internal to platform/physics.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"

namespace platform {

class QueryGrid {
 public:
  static constexpr float kCellSize = 4.0f;    // world units; a character is well under one cell
  static constexpr int kMaxCellsPerSide = 4;  // wider colliders go to the list of large ones

  // Where an entry sits; held by the caller (the collider's record) and handed back.
  struct Slot {
    bool placed = false;
    bool large = false;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // cell rectangle, inclusive
    size_t largeIndex = 0;
    // In one cell: where its entry was last seen in the cell's bucket, tried before the bucket is
    // searched. A crowd on one spot fills a bucket with hundreds.
    size_t hint = 0;
  };

  // What a query needs to rule an item out: a sphere around its shape (radius infinite when there
  // is none to give) and, for spheres and capsules, the shape itself.
  struct Probe {
    Vector3 center{0.0f};
    float reach = 0.0f;
    bool round = false;               // a sphere or capsule: segA-segB with `radius` about it
    bool upright = false;             // round, with its axis straight up (or a sphere)
    float bottom = 0.0f, top = 0.0f;  // heights of the axis ends, lower and upper
    bool boxed = false;               // a box: segA-segB are instead the corners of its world bounds
    bool oneCell = false;             // set by the grid: in one cell, so in one bucket once
    Vector3 segA{0.0f}, segB{0.0f};   // world ends of the axis (one point for spheres)
    float radius = 0.0f;
  };
  // One item in a cell: the collider's record and its probe.
  struct Entry {
    void* item = nullptr;
    Probe probe;
  };

  // Places `item` for the world box lo..hi with its probe, or moves it there; while its cells are
  // unchanged only the probes of its entries are updated. `forceLarge` puts it in the large list
  // whatever its size.
  void Place(void* item, Slot& slot, const Vector3& lo, const Vector3& hi, bool forceLarge, const Probe& probe);
  void Remove(void* item, Slot& slot);
  void Clear();

  // Calls visit(entry) for every item whose cells meet the rectangle lo..hi (x, z), and for every
  // large one; an item may be visited more than once (callers stamp what they took). Returns false
  // when the rectangle covers more cells than are worth walking: the caller then scans everything.
  template <class Visit>
  bool ForEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const;
  // The same without the large items; false, before any call, where ForEachNear is false. Each
  // bucket is read once, so an item whose probe says `oneCell` is visited once.
  template <class Visit>
  bool ForEachInCells(const Vector3& lo, const Vector3& hi, Visit&& visit) const;
  // How many entries the cells meeting lo..hi hold (an item may count more than once).
  size_t CountNear(const Vector3& lo, const Vector3& hi) const;
  // Changes with every entry placed, moved or removed.
  uint64_t version() const { return version_; }
  template <class Visit>
  void ForEachLarge(Visit&& visit) const {
    for (const Entry& e : large_) visit(e);
  }
  // Walks the cells the ray origin + t * dir (t in 0..length) crosses, in ray order, calling
  // visitCell(tEnter, bucket entries) for each; stops when visitCell returns false. Large items are
  // not included (ForEachLarge). False, before any call, for a ray crossing more cells than are
  // worth walking.
  template <class VisitCell>
  bool WalkRay(const Vector3& origin, const Vector3& dir, float length, VisitCell&& visitCell) const;

  static int CellOf(float v) { return static_cast<int>(std::floor(v / kCellSize)); }

 private:
  static constexpr size_t kBuckets = 8192;  // a power of two
  static constexpr long long kMaxWalkCells = 4096;
  static constexpr size_t kFirstBucketCapacity = 16;  // a crowded cell holds a dozen characters
  static size_t BucketOf(int x, int z) {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return h & (kBuckets - 1);
  }
  void AddToCells(const Entry& entry, Slot& slot);
  void RemoveFromCells(void* item, const Slot& slot);
  void UpdateInCells(const Entry& entry, Slot& slot);
  // Room for one more entry in a full bucket: the room of an emptied bucket that has more, if the
  // last one emptied has, else the bucket's own first allocation or doubling. Constant time, besides
  // the copy of the entries and the spares struck off (each once per listing).
  void MakeRoom(size_t bucket);

  std::vector<std::vector<Entry>> buckets_ = std::vector<std::vector<Entry>>(kBuckets);
  // Buckets emptied since, with their room: as a crowd walks on, the cells it leaves lend theirs to
  // those it enters. Listed once each (spare_), so the list never outgrows its first room.
  std::vector<uint32_t> spares_ = [] {
    std::vector<uint32_t> v;
    v.reserve(kBuckets);
    return v;
  }();
  std::vector<bool> spare_ = std::vector<bool>(kBuckets);
  std::vector<Entry> large_;
  uint64_t version_ = 0;
  std::vector<Slot*> largeSlots_;  // beside large_, to fix indices on swap-removal
  // Beside buckets_: the ForEachInCells call that last read each.
  mutable std::vector<uint32_t> bucketRead_ = std::vector<uint32_t>(kBuckets);
  mutable uint32_t readStamp_ = 0;
};

template <class Visit>
bool QueryGrid::ForEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
  if (!ForEachInCells(lo, hi, visit)) return false;
  for (const Entry& e : large_) visit(e);
  return true;
}

template <class Visit>
bool QueryGrid::ForEachInCells(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
  if (!(hi.x - lo.x < kCellSize * 60.0f) || !(hi.z - lo.z < kCellSize * 60.0f)) return false;
  const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.z), z1 = CellOf(hi.z);
  if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxWalkCells) return false;
  // Cells of the rectangle hashed to one bucket: it is read for the first.
  if (++readStamp_ == 0) {
    std::fill(bucketRead_.begin(), bucketRead_.end(), 0u);
    readStamp_ = 1;
  }
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      const size_t bucket = BucketOf(x, z);
      if (bucketRead_[bucket] == readStamp_) continue;
      bucketRead_[bucket] = readStamp_;
      for (const Entry& e : buckets_[bucket]) visit(e);
    }
  return true;
}

template <class VisitCell>
bool QueryGrid::WalkRay(const Vector3& origin, const Vector3& dir, float length, VisitCell&& visitCell) const {
  const float crossings = (std::fabs(dir.x) + std::fabs(dir.z)) * length / kCellSize + 2.0f;
  if (!(crossings < static_cast<float>(kMaxWalkCells))) return false;
  int x = CellOf(origin.x), z = CellOf(origin.z);
  const int stepX = dir.x > 0.0f ? 1 : -1, stepZ = dir.z > 0.0f ? 1 : -1;
  const float inf = 1e30f;
  const float dx = std::fabs(dir.x) > 1e-12f ? kCellSize / std::fabs(dir.x) : inf;
  const float dz = std::fabs(dir.z) > 1e-12f ? kCellSize / std::fabs(dir.z) : inf;
  auto firstCross = [&](float o, int cell, int step, float d) {
    if (std::fabs(d) <= 1e-12f) return inf;
    const float edge = static_cast<float>(step > 0 ? cell + 1 : cell) * kCellSize;
    return std::max((edge - o) / d, 0.0f);
  };
  float tx = firstCross(origin.x, x, stepX, dir.x), tz = firstCross(origin.z, z, stepZ, dir.z);
  float tEnter = 0.0f;
  for (long long n = 0; n < kMaxWalkCells; ++n) {
    if (!visitCell(tEnter, buckets_[BucketOf(x, z)])) return true;
    if (tx < tz) {
      tEnter = tx;
      tx += dx;
      x += stepX;
    } else {
      tEnter = tz;
      tz += dz;
      z += stepZ;
    }
    if (tEnter > length) return true;
  }
  return true;
}

}  // namespace platform
