#include "platform/physics/query_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::QueryGrid;
using platform::Vector3;

struct Item {
  QueryGrid::Slot slot;
  float tag = 0.0f;  // carried in the probe, to see that an entry holds the latest one
};

// What the cells around `at` hold: each item once, with the tag its entry carries.
std::vector<std::pair<const void*, float>> Held(const QueryGrid& grid, Vector3 at) {
  std::vector<std::pair<const void*, float>> held;
  grid.ForEachInCells(at - Vector3(0.1f), at + Vector3(0.1f),
                      [&](const QueryGrid::Entry& e) { held.emplace_back(e.item, e.probe.reach); });
  std::sort(held.begin(), held.end());
  return held;
}

void Put(QueryGrid& grid, Item& item, Vector3 at) {
  QueryGrid::Probe probe;
  probe.center = at;
  probe.reach = item.tag;
  grid.Place(&item, item.slot, at - Vector3(0.3f), at + Vector3(0.3f), false, probe);
}

// A crowd walking from cell to cell: the cells it leaves lend their room to those it enters, and
// every stop holds exactly the crowd, each with its latest entry, while the cells left hold none
// and the bystanders in some of them stay where they are.
TEST(QueryGrid, ACrowdWalkingFromCellToCellIsHeldWhereItStands) {
  QueryGrid grid;
  std::vector<Item> crowd(300);
  // The two with a bystander take the room of a cell left before, their own entry moved into it.
  const Vector3 stops[] = {{2, 0, 2}, {50, 0, 2}, {50, 0, 90}, {-30, 0, -70}, {2, 0, 2}, {50, 0, 2}};
  Item bystanders[2];
  Put(grid, bystanders[0], {50.5f, 0, 90.5f});
  Put(grid, bystanders[1], {-29.5f, 0, -69.5f});
  auto bystanderAt = [&](Vector3 at) -> const Item* {
    if (at.x == 50 && at.z == 90) return &bystanders[0];
    if (at.x == -30 && at.z == -70) return &bystanders[1];
    return nullptr;
  };
  for (size_t s = 0; s < std::size(stops); ++s) {
    SCOPED_TRACE(s);
    for (size_t i = 0; i < crowd.size(); ++i) {
      crowd[i].tag = static_cast<float>(s * 1000 + i);
      Put(grid, crowd[i], stops[s]);
    }
    // A move within the cell updates the entries in place.
    for (Item& item : crowd) {
      item.tag += 0.5f;
      Put(grid, item, stops[s] + Vector3(0.2f, 0, 0.2f));
    }
    std::vector<std::pair<const void*, float>> expected;
    for (const Item& item : crowd) expected.emplace_back(&item, item.tag);
    if (const Item* b = bystanderAt(stops[s])) expected.emplace_back(b, b->tag);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Held(grid, stops[s]), expected);
    for (size_t t = 0; t < std::size(stops); ++t) {
      if (stops[t].x == stops[s].x && stops[t].z == stops[s].z) continue;
      EXPECT_EQ(Held(grid, stops[t]).size(), bystanderAt(stops[t]) ? 1u : 0u);
    }
  }
}

}  // namespace
