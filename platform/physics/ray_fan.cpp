#include "platform/physics/ray_fan.h"

#include <algorithm>
#include <cmath>

#include "platform/core/pointer_slot.h"

namespace platform {

namespace {
constexpr int kAround = -1000000;     // in place of a bin range: the entry is around the origin
constexpr float kSlopeSlack = 0.01f;  // world units
// How near, in radii of its circle, an entry lies to the origin to be looked at by every ray.
constexpr float kAroundSpanning = 1.05f;
constexpr float kAroundSloped = 1.5f;
}  // namespace

float RayFan::Turn(float x, float z) {
  // Rises with the angle as atan2 does, without its cost: enough to bin by.
  if (z >= 0.0f) return x >= 0.0f ? (x + z > 0.0f ? z / (x + z) : 0.0f) : 1.0f - x / (z - x);
  return x < 0.0f ? 2.0f - z / (-x - z) : 3.0f + x / (x - z);
}

void RayFan::Build(const QueryGrid& grid, const Vector3& origin, float range, uint64_t version) {
  entries_.clear();
  screens_.clear();
  near_.clear();
  around_.clear();
  below_.clear();
  above_.clear();
  firstBin_.clear();
  lastBin_.clear();
  run_.clear();
  // Entries spanning several cells come once each: an open table of those taken, stamped per build
  // so that it needs no clearing. One in a single cell comes once anyway.
  size_t slots = 1024;
  while (slots < 4 * grid.CountNear(origin - Vector3(range), origin + Vector3(range))) slots *= 2;
  if (seen_.size() < slots) {
    seen_.assign(slots, Seen{});
    build_ = 0;
  }
  ++build_;
  const size_t mask = seen_.size() - 1;
  const int rings = static_cast<int>(range / kRing) + 2;
  ringCount_.assign(static_cast<size_t>(rings), 0);
  grid.ForEachInCells(origin - Vector3(range), origin + Vector3(range), [&](const QueryGrid::Entry& e) {
    const QueryGrid::Probe& p = e.probe;
    // The entry seen from above: a circle about its axis (upright) or its bounding sphere's. The
    // cells make a square: a fifth of what they hold lies beyond the circle of the range.
    const float rho = (p.upright ? p.radius + 1e-3f : p.reach) * 1.01f + 1e-3f;
    const float cx = p.center.x - origin.x, cz = p.center.z - origin.z;
    const float d = std::sqrt(cx * cx + cz * cz);
    if (!(d - rho <= range)) return;
    if (!p.oneCell) {
      size_t h = PointerSlot(e.item, seen_.size());
      while (seen_[h].build == build_ && seen_[h].item != e.item) h = (h + 1) & mask;
      if (seen_[h].build == build_) return;
      seen_[h] = Seen{e.item, build_};
    }
    // A ray never reports a round shape holding its start (its own body, around the eye): no ray
    // of the fan needs to look at it.
    if (p.round && shape_math::CapsuleHolds(p.segA, p.segB, p.radius, origin)) return;
    const uint32_t index = static_cast<uint32_t>(entries_.size());
    entries_.push_back(e);
    // The screen is the last test before the exact one: a little over the radius, against rounding,
    // the exact test's touch and an upright axis's trace of lean, and the directions across of lines
    // cast together (within 1e-6, so 5e-5 at the fan's range).
    const float bound = p.radius * 1.001f + 2e-4f;
    const Screen screen{cx, cz, bound, p.bottom - bound, p.top + bound, p.bottom, p.top, p.upright};
    screens_.push_back(screen);
    // Spanning the origin's height, an entry is binned unless its circle all but holds the origin:
    // in a crowd a ring of neighbours stands just beyond it, each in the way of some rays only.
    // Wholly below or above, it is kept by slope while close enough that its directions spread
    // wide.
    const bool spans = !screen.upright || (screen.low <= origin.y && screen.high >= origin.y);
    if (d <= rho * (spans ? kAroundSpanning : kAroundSloped)) {
      // Every ray may meet it. Widened a little, so that rounding never sorts out a ray the screen
      // would keep.
      const float across = d + bound + kSlopeSlack;
      if (spans) around_.push_back(index);
      else if (screen.high < origin.y) below_.push_back(Sloped{(screen.high + kSlopeSlack - origin.y) / across, index});
      else above_.push_back(Sloped{(screen.low - kSlopeSlack - origin.y) / across, index});
      near_.push_back(0.0f);
      firstBin_.push_back(kAround);
      lastBin_.push_back(kAround);
      run_.push_back(static_cast<uint8_t>(kSpanning));
      return;
    }
    const float s = rho / d, k = std::sqrt(1.0f - s * s);
    // The two directions that graze the circle. No bin is added for rounding: the circle is wider
    // than the screen by far more than the directions' rounding.
    const int from = BinOf(Turn(cx * k + cz * s, cz * k - cx * s));
    const int to = BinOf(Turn(cx * k - cz * s, cz * k + cx * s));
    near_.push_back(d - rho);
    firstBin_.push_back(from);
    lastBin_.push_back(to < from ? to + kBins : to);
    run_.push_back(static_cast<uint8_t>(spans ? kSpanning : screen.high < origin.y ? kBelow : kAbove));
    ++ringCount_[static_cast<size_t>(std::min(static_cast<int>((d - rho) / kRing), rings - 1))];
  });
  std::sort(below_.begin(), below_.end(), [](const Sloped& a, const Sloped& b) { return a.slope > b.slope; });
  std::sort(above_.begin(), above_.end(), [](const Sloped& a, const Sloped& b) { return a.slope < b.slope; });
  belowByTop_.clear();
  for (const Sloped& s : below_) belowByTop_.push_back(Level{screens_[s.entry].high, s.entry});
  std::sort(belowByTop_.begin(), belowByTop_.end(), [](const Level& a, const Level& b) { return a.height > b.height; });
  aboveByBottom_.clear();
  for (const Sloped& s : above_) aboveByBottom_.push_back(Level{screens_[s.entry].low, s.entry});
  std::sort(aboveByBottom_.begin(), aboveByBottom_.end(),
            [](const Level& a, const Level& b) { return a.height < b.height; });
  // Entries in ring order (a counting sort), then spread over their bins in that order.
  uint32_t sum = 0;
  for (uint32_t& c : ringCount_) {
    const uint32_t n = c;
    c = sum;
    sum += n;
  }
  order_.assign(sum, 0);
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    if (firstBin_[i] == kAround) continue;
    const size_t ring = static_cast<size_t>(std::min(static_cast<int>(near_[i] / kRing), rings - 1));
    order_[ringCount_[ring]++] = i;
  }
  // Runs of a bin follow each other: slot RunSlot(run, bin) counts and then fills each.
  std::fill(binStart_.begin(), binStart_.end(), 0u);
  for (uint32_t i : order_)
    for (int b = firstBin_[i]; b <= lastBin_[i]; ++b) ++binStart_[RunSlot(run_[i], (b + kBins) % kBins) + 1];
  const size_t runSlots = static_cast<size_t>(kRuns * kBins);
  for (size_t b = 0; b < runSlots; ++b) binStart_[b + 1] += binStart_[b];
  items_.resize(binStart_[runSlots]);
  // A cursor per slot, in ringCount_'s room.
  ringCount_.assign(binStart_.begin(), binStart_.end() - 1);
  for (uint32_t i : order_)
    for (int b = firstBin_[i]; b <= lastBin_[i]; ++b)
      items_[ringCount_[RunSlot(run_[i], (b + kBins) % kBins)]++] = Item{near_[i], i};
  origin_ = origin;
  range_ = range;
  version_ = version;
  valid_ = true;
}

}  // namespace platform
