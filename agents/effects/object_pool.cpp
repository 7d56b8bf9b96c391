/*
 * Keeps inactive copies of template objects and lends them out, so that a spawn seldom has to
 * create anything. Start checks the slots, builds the name tables and makes the copies, each step
 * relying on the one before. GetObject finds slots by the template's name and activates a free
 * copy; ReturnObject deactivates it, and the active flag is the only mark of what is on loan.
 * Copies made beyond the stock are tracked until they come back and join a slot, and Update
 * carries out the delayed returns.
 */
#include "agents/effects/object_pool.h"

#include <algorithm>
#include <string>

#include "agents/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace vandrel {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr int kDefaultAmount = 10;
constexpr int kLowAmount = 10;     // below this a slot gets the friendly note
constexpr int kMaxAmount = 10000;  // above this an authored amount is bounded
constexpr const char* kTag = "Object Pool";
}  // namespace

void ObjectPool::Start() {
  // Must come before the pool is detached below: the check walks the pool's parents, which are no
  // longer its parents afterwards.
  RefuseSlotsHoldingThePool();
  poolRoot = &transform();
  transform().SetParent(nullptr);
  ValidateSlots();
  BuildNameTables();
  const int count = CreateCopies();
  // An object has at most one timed return, so this covers every copy made here; extras can still
  // make the list grow.
  timedReturns_.reserve(static_cast<size_t>(count));
  setUp_ = true;
  Log2(kTag, "Setup success. Pre-Generated (" + std::to_string(count) + ") objects.");
}

// A slot whose template is the pool's object or one of its parents would copy the pool, and every
// copy made so far with it, for each new copy.
void ObjectPool::RefuseSlotsHoldingThePool() {
  // One flag per slot, matched by index like the name tables.
  refused_.assign(objectsToPool.size(), 0);
  for (size_t i = 0; i < objectsToPool.size(); ++i) {
    const ObjectsToPool& slot = objectsToPool[i];
    if (!slot.PoolObject || !transform().IsChildOf(slot.PoolObject->transform())) continue;
    LogWarning(kTag, "Pool object (" + slot.PoolObject->name +
                         ") is the pool's own object or one of its parents; the slot is refused.");
    refused_[i] = 1;
  }
}

void ObjectPool::ValidateSlots() {
  for (ObjectsToPool& slot : objectsToPool) {
    if (slot.disable) continue;
    if (!slot.PoolObject) {
      LogWarning(kTag, "One or more slots in Object Pool is empty! Please make sure all object slots are filled in.");
    } else if (slot.AmountToPool > 0 && slot.AmountToPool < kLowAmount) {
      Log2(kTag, "Friendly warning - Your pool object (" + slot.PoolObject->name +
                     ") has a low amount. That's fine if you aren't spawning much objects, but if not, please make "
                     "sure you have enough.");
    }
    // Worked amounts: 4 stays 4 with the note, 0 or a negative number becomes 10 without it, and
    // 25000 becomes 10000 with a warning.
    if (slot.AmountToPool <= 0) slot.AmountToPool = kDefaultAmount;
    if (slot.AmountToPool > kMaxAmount) {
      LogWarning(kTag, "Pool object amount (" + std::to_string(slot.AmountToPool) + ") is above " +
                           std::to_string(kMaxAmount) + "; " + std::to_string(kMaxAmount) + " copies are made.");
      slot.AmountToPool = kMaxAmount;
    }
  }
}

void ObjectPool::BuildNameTables() {
  const size_t n = objectsToPool.size();
  poolNames.assign(n, std::string());
  // Slots skipped in the loop keep empty names and a 0 flag, so index i means the same slot in
  // every table.
  poolCloneNames.assign(n, std::string());
  poolValid_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const ObjectsToPool& slot = objectsToPool[i];
    if (!slot.PoolObject) {
      LogWarning("OBJECT POOL",
                 "Object Pool Object (index: " + std::to_string(i) + ") is INVALID (object desc: " + slot.Title + ")");
      continue;
    }
    if (refused_[i]) continue;
    poolNames[i] = slot.PoolObject->name;
    // The second name lets a caller pass a copy with the "(Clone)" suffix in place of the original
    // template.
    poolCloneNames[i] = slot.PoolObject->name + "(Clone)";
    poolValid_[i] = 1;
  }
}

int ObjectPool::CreateCopies() {
  int count = 0;
  for (size_t i = 0; i < objectsToPool.size(); ++i) {
    ObjectsToPool& slot = objectsToPool[i];
    if (slot.disable || !slot.PoolObject || refused_[i]) continue;
    slot.SpawnedObjects.reserve(slot.SpawnedObjects.size() + static_cast<size_t>(slot.AmountToPool));
    for (int k = 0; k < slot.AmountToPool; ++k) {
      GameObject* copy = GameObject::Instantiate(*slot.PoolObject, platform::Vec3::zero, platform::Quat::identity);
      copy->transform().SetParent(poolRoot.get());
      // Inactive means free, so a copy left active here would never be lent.
      copy->SetActive(false);
      slot.SpawnedObjects.emplace_back(copy);
      ++count;
    }
  }
  return count;
}

void ObjectPool::Update() {
  // Swap-remove keeps this pass free of allocation; the order of returns due together is irrelevant.
  for (size_t i = 0; i < timedReturns_.size();) {
    if (timedReturns_[i].dueTime > platform::Time::time) {
      ++i;
      continue;
    }
    // The handle is copied and the entry removed first, because ReturnObject edits this same list
    // through DropTimedReturn. The index stays put, as the former last entry now sits there and
    // has yet to be tested.
    platform::Ref<GameObject> due = timedReturns_[i].object;
    timedReturns_[i] = timedReturns_.back();
    timedReturns_.pop_back();
    // The object may have been destroyed while it waited.
    if (due) ReturnObject(due.get());
  }
}

GameObject* ObjectPool::GetObject(const GameObject* templ) {
  return GetObject(templ, platform::Vec3::zero, platform::Quat::identity);
}

GameObject* ObjectPool::GetObject(const GameObject* templ, const Vector3& position, const Quaternion& rotation) {
  if (!templ) return nullptr;
  int firstMatch = -1;
  // Slots edited away after set-up have no table entries, and entries no slot.
  const int slots = static_cast<int>(std::min(poolNames.size(), objectsToPool.size()));
  for (int i = 0; i < slots; ++i) {
    if (!SlotMatches(i, *templ)) continue;
    // Several slots may share a name. If slots 0 and 2 match, 2 is tried once 0 has no free copy;
    // if both are used up, the extra is booked on slot 0.
    if (firstMatch < 0) firstMatch = i;
    if (GameObject* copy = TakeFree(i, position, rotation)) return copy;
  }
  if (firstMatch < 0 || !autoInstantiateIfFull) return nullptr;
  return MakeExtra(firstMatch, *templ, position, rotation);
}

bool ObjectPool::SlotMatches(int slot, const GameObject& templ) const {
  // The flag is needed besides the names: a template with an empty name would otherwise match the
  // empty entry of a skipped slot.
  if (!poolValid_[slot]) return false;
  return templ.name == poolNames[slot] || templ.name == poolCloneNames[slot];
}

GameObject* ObjectPool::TakeFree(int slot, const Vector3& position, const Quaternion& rotation) {
  for (const platform::Ref<GameObject>& ref : objectsToPool[slot].SpawnedObjects) {
    GameObject* copy = ref.get();
    if (!copy || copy->activeSelf()) continue;
    // A taker may have deactivated the copy itself while a timed return was still waiting. Left in
    // the list, that return would switch the copy off under its new holder.
    DropTimedReturn(*copy);
    // Placed before it is activated, so it does not become active at its old position.
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    return copy;
  }
  return nullptr;
}

GameObject* ObjectPool::MakeExtra(int slot, const GameObject& templ, const Vector3& position,
                                  const Quaternion& rotation) {
  // Extras handed back join their slot (see ReturnObject); forget those destroyed by their takers
  // so the loan list stays as small as the peak demand.
  std::erase_if(extras_, [](const Extra& e) { return !e.object; });
  GameObject* extra = GameObject::Instantiate(templ, position, rotation);
  // The slot index is kept so that AdoptExtra knows where to park the object.
  extras_.push_back(Extra{extra, slot});
  return extra;
}

void ObjectPool::ReturnObject(GameObject* obj) {
  if (!obj) return;
  // An early return cancels the timed one, which could otherwise hit the next holder. An object
  // unknown to the pool is merely deactivated.
  DropTimedReturn(*obj);
  obj->SetActive(false);
  AdoptExtra(*obj);
}

void ObjectPool::ReturnObject(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay <= 0.0f) {
    ReturnObject(obj);
    return;
  }
  // The latest request wins: a delay of 5 given at time 10 and again at 12 leaves one return, due
  // at 17.
  DropTimedReturn(*obj);
  timedReturns_.push_back(TimedReturn{obj, platform::Time::time + delay});
}

// An extra that stayed outside the pool would be lost to it, and every later shortage would make
// another; parked in its slot it serves the next take.
void ObjectPool::AdoptExtra(GameObject& obj) {
  for (size_t i = 0; i < extras_.size(); ++i) {
    if (extras_[i].object.get() != &obj) continue;
    const size_t slot = static_cast<size_t>(extras_[i].slot);
    extras_[i] = extras_.back();
    extras_.pop_back();
    // The slot list may have been shortened since the loan; the object then stays inactive and
    // belongs to no slot.
    if (slot >= objectsToPool.size()) return;
    obj.transform().SetParent(poolRoot.get());
    // The slot grows for good: 10 copies and 3 returned extras make 13 for later takes.
    objectsToPool[slot].SpawnedObjects.emplace_back(&obj);
    return;
  }
}

void ObjectPool::DropTimedReturn(const GameObject& obj) {
  for (size_t i = 0; i < timedReturns_.size(); ++i) {
    if (timedReturns_[i].object.get() != &obj) continue;
    timedReturns_[i] = timedReturns_.back();
    timedReturns_.pop_back();
    // Stopping at the first match is enough, since scheduling drops an object's earlier entry
    // before adding a new one.
    return;
  }
}

void ObjectPool::RefreshTitles() {
  for (ObjectsToPool& slot : objectsToPool) {
    const std::string amount = " ( " + std::to_string(slot.AmountToPool) + " ) ";
    // A template's name takes precedence over the disabled mark: "Crate" with 10 copies reads
    // "Crate ( 10 ) " even when its slot is disabled.
    if (slot.PoolObject) {
      slot.Title = slot.PoolObject->name + amount;
    } else if (slot.disable) {
      slot.Title = "[Disabled] (No Object Type Given)" + amount;
    } else {
      slot.Title = "(No Object Type Given)" + amount;
    }
  }
}

}  // namespace vandrel
