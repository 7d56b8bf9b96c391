/*
 * Keeps the combatants in one process-wide list and finds targets by scanning it. An entry can
 * outlive its combatant, so queries skip empty refs and the next Remove sweeps them out.
 */
#include "platform/kit/combatant_registry.h"

#include <algorithm>

#include "platform/kit/combatant.h"
#include "platform/math/vector.h"

namespace platform {

namespace {
std::vector<Ref<Combatant>>& List() {
  // Never deleted, so the list stays usable while other statics are destroyed at exit.
  static std::vector<Ref<Combatant>>* list = new std::vector<Ref<Combatant>>();
  return *list;
}
}  // namespace

void CombatantRegistry::Add(Combatant& c) {
  auto& list = List();
  Ref<Combatant> ref(c);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void CombatantRegistry::Remove(Combatant& c) {
  auto& list = List();
  // Stale entries (destroyed without being removed) go too.
  Ref<Combatant> ref(c);
  std::erase_if(list, [&](const Ref<Combatant>& r) { return r == ref || !r; });
}

const std::vector<Ref<Combatant>>& CombatantRegistry::All() { return List(); }

Combatant* CombatantRegistry::NearestTarget(const Vector3& from, std::string_view faction, float maxDistance) {
  Combatant* best = nullptr;
  float bestSqr = maxDistance * maxDistance;
  bool any = false;
  for (const Ref<Combatant>& r : List()) {
    Combatant* c = r.get();
    if (!c || c->faction == faction) continue;
    float sqr = Vec3::SqrMagnitude(c->AimPoint() - from);
    // With maxDistance 10 a first target at exactly 100 squared is accepted; after that only a
    // strictly nearer one replaces it.
    if (sqr > bestSqr || (any && sqr >= bestSqr)) continue;
    best = c;
    bestSqr = sqr;
    any = true;
  }
  return best;
}

void CombatantRegistry::Reset() { List().clear(); }

}  // namespace platform
