#pragma once
// The grid entries around one point, binned by their direction from it seen from above, for a burst
// of rays cast from that point (a sight scan casts hundreds from one eye): each ray then looks only
// at the entries lying its way, nearest rings first, instead of every entry of every cell it
// crosses. Built from the grid on demand and valid while the grid is unchanged.
//
// Cost: building visits the grid's cells within `range` and bins each entry once (a few bins
// each); a ray looks at one bin. Buffers keep their capacity: rebuilding allocates nothing once
// they have grown. Internal to platform/physics.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/query_grid.h"
#include "platform/physics/shape_math.h"

namespace platform {

class RayFan {
 public:
  // Few and wide: an entry near the origin spans a bin or two instead of dozens, and the crowds
  // standing on one spot fill rays' bins either way. A power of two, so that wrapping is cheap.
  static constexpr int kBins = 64;
  // World units: entries are binned in rings this wide. A ray reads on through the ring of its
  // nearest hit, so narrow rings stop it soon after; a ring costs a counter per build.
  static constexpr float kRing = 0.125f;
  // World units along a ray: how far past its limit a screened sphere may be entered, for rounding.
  static constexpr float kEnterSlack = 1e-3f;

  // Gathers the entries of `grid` within `range` of `origin` (x, z); large ones are left to the
  // caller, and so are round shapes holding the origin, which no ray from it reports. `version` is the grid's at the
  // time, for Covers.
  void Build(const QueryGrid& grid, const Vector3& origin, float range, uint64_t version);
  void Invalidate() { valid_ = false; }
  // Whether a ray from `origin` reaching `flatLength` across (x, z) can be answered from the fan.
  bool Covers(const Vector3& origin, float flatLength, uint64_t version) const {
    return valid_ && version == version_ && origin == origin_ && flatLength <= range_;
  }

  // A ray from the fan's origin: unit direction across (ux, uz), its height and rise per unit of
  // length, and the length per unit across.
  struct Ray {
    float ux = 0.0f, uz = 0.0f;
    float y = 0.0f, dy = 0.0f;
    float perFlat = 1.0f;
    float rise = 0.0f;  // dy * perFlat: rise per unit across
    float flat = 1.0f;  // across per unit of length, 1 / perFlat: multiplied by, not divided
  };
  // Calls visit(entry) for every entry the ray may meet before `flatLimit` across, and perhaps
  // some beyond; visit returns the ray's current flat limit. Upright shapes are screened here, from
  // above and by height, on a compact copy of what that needs.
  template <class Visit>
  void ForEachToward(const Ray& ray, float flatLimit, Visit&& visit) const;
  // The same for rays that share their direction across and so their bin (lines to points one
  // above another): the bin is read once for all. visit(k, entry) returns ray k's flat limit.
  template <class Visit>
  void ForEachTowardEach(const Ray* rays, int n, float* flatLimits, Visit&& visit) const;
  static int BinOf(const Ray& ray) { return BinOf(Turn(ray.ux, ray.uz)); }

 private:
  struct Item {
    float near = 0.0f;  // flat distance from the origin to the entry's circle
    uint32_t entry = 0;
  };
  static float Turn(float x, float z);  // a measure of direction from +x toward +z, 0 to 4
  // The entries right around the origin, for one ray; returns its flat limit after them.
  template <class Visit>
  float AroundToward(const Ray& ray, float flatLimit, Visit&& visit) const;
  static int BinOf(float turn) {
    const int b = static_cast<int>(turn * (kBins / 4.0f));
    return b < 0 ? 0 : b >= kBins ? kBins - 1 : b;
  }

  // What screening an upright entry takes, beside entries_: its axis from the origin across, a
  // radius a little over its own, the heights of its axis ends, and those grown by that radius.
  struct Screen {
    float cx = 0.0f, cz = 0.0f;
    float bound = 0.0f;
    float low = 0.0f, high = 0.0f;
    float bottom = 0.0f, top = 0.0f;
    bool upright = false;
  };
  // Whether the ray surely passes by the entry's upright shape, seen from above or by height.
  static bool PassesBy(const Screen& s, const Ray& ray, float flatLimit);
  // Seen from above: false when the ray passes outside the bound or leaves it behind its start;
  // else where the axis lies along and across the ray.
  static bool Beside(const Screen& s, const Ray& ray, float& ahead, float& side);
  // Half the flat stretch the ray spends within the bound, once Beside has placed the axis.
  static float HalfStretch(const Screen& s, float side) { return std::sqrt(s.bound * s.bound - side * side); }
  // Whether the ray surely misses the upright shape, found without the stretch within the bound:
  // over a wider stretch, ahead less and plus the bound, it stays above the axis's top (below its
  // bottom) and passes outside the bound of that end. Rejects only what MayMeetAlong rejects: a
  // line to a head, threading over the shoulders of a crowd, is left so at most of them.
  static bool MissesEnd(const Screen& s, float ahead, float side, const Ray& ray);
  // Whether the ray may meet the upright shape, once it is known to pass within its bound seen from
  // above: `ahead` and `side` place the axis along and across the ray, `across` is half the flat
  // stretch the ray spends within the bound.
  static bool MayMeetAlong(const Screen& s, float ahead, float side, float across, const Ray& ray, float flatLimit);
  // How far from the axis's end, across the ray, the ray passes its height `end`, worked in the
  // ray's own frame so that its digits stay far from the origin; squared, it is set against the
  // bound's square less the side's.
  static float OffEnd(float ahead, float end, const Ray& ray) { return ahead * ray.dy - (end - ray.y) * ray.flat; }
  // A bin's items come in runs: entries spanning the origin's height (and those not upright), then
  // those wholly below it, then those wholly above it. A ray that rises never meets one wholly below
  // its start, nor one that falls one above it, so each reads only the runs it can meet: a line to a
  // head, rising over a crowd, leaves out every trigger capsule below the eyes.
  enum Run { kSpanning, kBelow, kAbove, kRuns };
  static bool MayMeetRun(int run, const Ray& ray) {
    return run == kSpanning || (run == kBelow ? ray.rise < 0.0f : ray.rise > 0.0f);
  }
  // The bounds of one run of one bin in items_: binStart_[RunSlot(...)] and the one after.
  static size_t RunSlot(int run, int bin) { return static_cast<size_t>(run * kBins + bin); }
  // The items of one run of `bin` for rays cast together (see ForEachTowardEach).
  template <class Visit>
  void WalkRunEach(int run, size_t bin, const Ray* rays, int n, float* flatLimits, Visit&& visit) const;
  std::vector<QueryGrid::Entry> entries_;
  std::vector<Screen> screens_;
  std::vector<float> near_;  // beside entries_
  std::vector<uint32_t> binStart_ = std::vector<uint32_t>(kRuns * kBins + 1);
  std::vector<Item> items_;
  // Entries whose circle holds the origin, or nearly: a ray in any direction may meet them. Those
  // that span the origin's height, or are not upright, every ray looks at. The others lie wholly
  // below or above it, and a ray meets one only if it falls (rises) at least as steeply as the
  // slope, per unit across, from the origin to the shape's near top (bottom) at its far side: kept
  // from the least steep, a ray stops at the first it cannot reach.
  struct Sloped {
    float slope = 0.0f;
    uint32_t entry = 0;
  };
  std::vector<uint32_t> around_;
  std::vector<Sloped> below_;  // falling slopes, the least steep first
  std::vector<Sloped> above_;  // rising slopes, the least steep first
  // The same entries by height: below the origin by grown top, highest first; above it by grown
  // bottom, lowest first. A ray steeper than every slope would read the whole list by slope; by
  // height it stops once it is still above the top (below the bottom) where it ends, since it
  // stays so for the rest. In a crowd standing on one spot, hundreds of trigger capsules lie just
  // under every eye, and a line to a foot there meets the highest first.
  struct Level {
    float height = 0.0f;
    uint32_t entry = 0;
  };
  std::vector<Level> belowByTop_, aboveByBottom_;
  // Scratch of Build.
  std::vector<int> firstBin_, lastBin_;
  std::vector<uint8_t> run_;
  std::vector<uint32_t> order_, ringCount_;
  struct Seen {
    const void* item = nullptr;
    uint64_t build = 0;
  };
  std::vector<Seen> seen_;
  uint64_t build_ = 0;
  Vector3 origin_{0.0f};
  float range_ = 0.0f;
  uint64_t version_ = 0;
  bool valid_ = false;
};

inline bool RayFan::MayMeetAlong(const Screen& s, float ahead, float side, float across, const Ray& ray,
                                 float flatLimit) {
  float lo = 0.0f, hi = 0.0f;
  if (!shape_math::UprightSpanAcross(ahead, across, s.bound, ray.y, ray.rise, flatLimit, lo, hi) ||
      !(lo <= s.high && hi >= s.low))
    return false;
  // Wholly above the axis where it comes within reach seen from above (or wholly below it), the ray
  // can meet only the sphere about that end: it must pass within the bound of it. The distance is
  // taken across the ray, |m x d| with m the end seen from the origin in the ray's own frame, which
  // keeps its digits far from the origin.
  if (lo <= s.top && hi >= s.bottom) return true;
  const float end = lo > s.top ? s.top : s.bottom;
  const float off = OffEnd(ahead, end, ray);
  const float gap = s.bound * s.bound - side * side - off * off;
  if (gap < 0.0f) return false;
  // And it must enter that sphere before its limit: where it comes nearest the centre, less the
  // half chord, along the ray. A ray over a neighbour's shoulder, past the hit it has, is left.
  const float nearest = ahead * ray.flat + (end - ray.y) * ray.dy;
  return nearest - std::sqrt(gap) <= flatLimit * ray.perFlat + kEnterSlack;
}

inline bool RayFan::Beside(const Screen& s, const Ray& ray, float& ahead, float& side) {
  side = s.cx * ray.uz - s.cz * ray.ux;
  ahead = s.cx * ray.ux + s.cz * ray.uz;
  return !(s.bound * s.bound - side * side < 0.0f || ahead < -s.bound);
}

inline bool RayFan::MissesEnd(const Screen& s, float ahead, float side, const Ray& ray) {
  // The stretch within the bound lies inside this one, and heights along a ray rise (fall) with the
  // distance across in rounding too: the lowest and highest within are no further out.
  const float h0 = ray.y + ray.rise * std::max(ahead - s.bound, 0.0f);
  const float h1 = ray.y + ray.rise * (ahead + s.bound);
  float end = 0.0f;
  if (std::min(h0, h1) > s.top) end = s.top;
  else if (std::max(h0, h1) < s.bottom) end = s.bottom;
  else return false;
  const float off = OffEnd(ahead, end, ray);
  return s.bound * s.bound - side * side - off * off < 0.0f;
}

inline bool RayFan::PassesBy(const Screen& s, const Ray& ray, float flatLimit) {
  if (!s.upright) return false;
  float ahead = 0.0f, side = 0.0f;
  return !Beside(s, ray, ahead, side) || MissesEnd(s, ahead, side, ray) ||
         !MayMeetAlong(s, ahead, side, HalfStretch(s, side), ray, flatLimit);
}

template <class Visit>
float RayFan::AroundToward(const Ray& ray, float flatLimit, Visit&& visit) const {
  auto passesBy = [&](const Screen& s) { return PassesBy(s, ray, flatLimit); };
  for (uint32_t i : around_)
    if (!passesBy(screens_[i])) flatLimit = visit(entries_[i]);
  // Each list is read until `stops` says the rest cannot be met either.
  auto readUntil = [&](const auto& list, auto stops) {
    for (const auto& s : list) {
      if (stops(s)) break;
      if (!passesBy(screens_[s.entry])) flatLimit = visit(entries_[s.entry]);
    }
  };
  const float slope = ray.rise;
  // Heights along the ray fall (rise) with the distance across in rounding too: above a top at its
  // limit, it is above it all the way.
  if (!below_.empty() && slope <= below_.back().slope)
    readUntil(belowByTop_, [&](const Level& s) { return ray.y + ray.rise * flatLimit > s.height; });
  else readUntil(below_, [&](const Sloped& s) { return slope > s.slope; });
  if (!above_.empty() && slope >= above_.back().slope)
    readUntil(aboveByBottom_, [&](const Level& s) { return ray.y + ray.rise * flatLimit < s.height; });
  else readUntil(above_, [&](const Sloped& s) { return slope < s.slope; });
  return flatLimit;
}

template <class Visit>
void RayFan::ForEachToward(const Ray& ray, float flatLimit, Visit&& visit) const {
  flatLimit = AroundToward(ray, flatLimit, visit);
  const int bin = BinOf(ray);
  for (int run = 0; run < kRuns; ++run) {
    if (!MayMeetRun(run, ray)) continue;
    // Items come ring by ring: once a ring starts beyond the limit, so do all after it.
    const size_t slot = RunSlot(run, bin);
    for (uint32_t k = binStart_[slot]; k < binStart_[slot + 1]; ++k) {
      const Item& item = items_[k];
      if (item.near > flatLimit + kRing) break;
      if (item.near > flatLimit) continue;  // within the ring, but beyond the nearest hit
      if (!PassesBy(screens_[item.entry], ray, flatLimit)) flatLimit = visit(entries_[item.entry]);
    }
  }
}

template <class Visit>
void RayFan::ForEachTowardEach(const Ray* rays, int n, float* flatLimits, Visit&& visit) const {
  for (int k = 0; k < n; ++k)
    flatLimits[k] = AroundToward(rays[k], flatLimits[k], [&](const QueryGrid::Entry& e) { return visit(k, e); });
  // Seen from above alike for every ray: their directions across differ only by rounding, far
  // inside the screen's slack.
  const size_t bin = static_cast<size_t>(BinOf(rays[0]));
  for (int run = 0; run < kRuns; ++run) WalkRunEach(run, bin, rays, n, flatLimits, visit);
}

template <class Visit>
void RayFan::WalkRunEach(int run, size_t bin, const Ray* rays, int n, float* flatLimits, Visit&& visit) const {
  // The furthest limit among the rays still going that may meet the run, and the heights they
  // have anywhere up to their limits: an upright entry wholly below or above them all is passed by
  // before anything else is worked out.
  float furthest = -1.0f, floor = 0.0f, ceiling = 0.0f;
  auto reach = [&] {
    furthest = -1.0f;
    floor = std::numeric_limits<float>::infinity();
    ceiling = -floor;
    for (int k = 0; k < n; ++k) {
      if (!(flatLimits[k] >= 0.0f) || !MayMeetRun(run, rays[k])) continue;  // ended, or never meets it
      furthest = std::max(furthest, flatLimits[k]);
      const float end = rays[k].y + rays[k].rise * flatLimits[k];
      floor = std::min({floor, rays[k].y, end});
      ceiling = std::max({ceiling, rays[k].y, end});
    }
  };
  reach();
  const Ray& lead = rays[0];
  const size_t slot = RunSlot(run, static_cast<int>(bin));
  for (uint32_t i = binStart_[slot]; i < binStart_[slot + 1]; ++i) {
    const Item& item = items_[i];
    if (item.near > furthest + kRing) break;
    if (item.near > furthest) continue;
    const Screen& s = screens_[item.entry];
    if (s.upright && (s.high < floor || s.low > ceiling)) continue;
    float ahead = 0.0f, side = 0.0f, across = -1.0f;  // the stretch is worked out once some ray needs it
    if (s.upright && !Beside(s, lead, ahead, side)) continue;
    bool met = false;
    for (int k = 0; k < n; ++k) {
      const Ray& ray = rays[k];
      if (item.near > flatLimits[k] || !MayMeetRun(run, ray)) continue;
      if (s.upright) {
        if (MissesEnd(s, ahead, side, ray)) continue;
        if (across < 0.0f) across = HalfStretch(s, side);
        if (!MayMeetAlong(s, ahead, side, across, ray, flatLimits[k])) continue;
      }
      flatLimits[k] = visit(k, entries_[item.entry]);
      met = true;
    }
    if (met) reach();
  }
}

}  // namespace platform
