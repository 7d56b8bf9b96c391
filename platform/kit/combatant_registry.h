#pragma once
// The registry of combatants with its nearest-target query.
//
// Cost: a query walks every listed combatant once (no allocation); adding is O(1), removing O(n).

#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {

class Combatant;

struct CombatantRegistry {
  static void Add(Combatant& c);
  static void Remove(Combatant& c);
  // Listed combatants, in the order they were listed.
  static const std::vector<Ref<Combatant>>& All();

  // The listed combatant nearest to `from` whose faction differs from `faction` and whose aim point
  // lies within `maxDistance`; nullptr when there is none. On equal distances the earlier listed wins.
  static Combatant* NearestTarget(const Vector3& from, std::string_view faction, float maxDistance);

  static void Reset();
};

}  // namespace platform
