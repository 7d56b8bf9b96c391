#pragma once
// Pre-generated inactive copies of authored objects (projectiles, impact effects), so that agents
// spawn them without creating objects during play. One pool serves a scene; agents reach it through
// their module cache, projectiles by the object name "Object Pool".

#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

class ObjectPool : public Base, public PooledObjects {
 public:
  // One slot per template.
  struct ObjectsToPool {
    std::string Title;        // label; rewritten by RefreshTitles, quoted by the invalid-slot warning
    std::string Description;  // author's note; read by nothing
    platform::Ref<platform::GameObject> PoolObject;  // the template; empty makes the slot invalid
    int AmountToPool = 0;  // copies to create; 0 or less becomes 10 at set-up, above 10000 is bounded
    // The copies, in creation order, plus extra instances that were handed back. Filled at set-up.
    std::vector<platform::Ref<platform::GameObject>> SpawnedObjects;
    bool disable = false;  // the slot creates no copies
  };

  // Authored settings.
  std::vector<ObjectsToPool> objectsToPool;  // authored order
  bool autoInstantiateIfFull = true;         // make an extra instance when a matching slot has no free copy

  // Set-up: detaches the pool to the scene root, validates the slots, creates every copy.
  void Start() override;
  // Runs the timed returns that are due.
  void Update() override;

  // A free copy placed at the origin with no rotation; see the three-argument form.
  platform::GameObject* GetObject(const platform::GameObject* templ);
  // Activates and places the first inactive copy of a slot matching `templ` (by its name, or its
  // name + "(Clone)"), or makes an extra instance when every matching slot is in use and
  // `autoInstantiateIfFull` is set. Null for an empty template, an unmatched one, before set-up,
  // or when the pool is dry and may not grow.
  platform::GameObject* GetObject(const platform::GameObject* templ, const platform::Vector3& position,
                                  const platform::Quaternion& rotation) override;
  // Deactivates the object. An extra instance this pool made joins its slot (under the pool), so
  // it is taken again. Null is ignored.
  void ReturnObject(platform::GameObject* obj) override;
  platform::Transform& PoolTransform() const override { return transform(); }
  // Returns the object after `delay` seconds of scaled time, unless it has been taken again by then.
  void ReturnObject(platform::GameObject* obj, float delay) override;

  // Editor labels: template name + " ( " + amount + " ) ", or the "(No Object Type Given)" forms.
  void RefreshTitles();

  bool isSetUp() const { return setUp_; }

 private:
  struct Extra {
    platform::Ref<platform::GameObject> object;
    int slot = -1;  // the first slot that matched its template
  };
  struct TimedReturn {
    platform::Ref<platform::GameObject> object;
    float dueTime = 0.0f;  // Time::time at which it goes back
  };

  void RefuseSlotsHoldingThePool();
  void ValidateSlots();
  void BuildNameTables();
  int CreateCopies();
  bool SlotMatches(int slot, const platform::GameObject& templ) const;
  platform::GameObject* TakeFree(int slot, const platform::Vector3& position, const platform::Quaternion& rotation);
  platform::GameObject* MakeExtra(int slot, const platform::GameObject& templ, const platform::Vector3& position,
                                  const platform::Quaternion& rotation);
  void AdoptExtra(platform::GameObject& obj);
  void DropTimedReturn(const platform::GameObject& obj);

  platform::Ref<platform::Transform> poolRoot;  // the pool's own transform, parent of every copy
  std::vector<std::string> poolNames;           // per slot; empty before set-up
  std::vector<std::string> poolCloneNames;      // per slot, name + "(Clone)"
  std::vector<char> poolValid_;                 // per slot: has a usable template (an invalid slot matches nothing)
  std::vector<char> refused_;                   // per slot: its template holds the pool
  std::vector<Extra> extras_;                   // extra instances out on loan
  std::vector<TimedReturn> timedReturns_;
  bool setUp_ = false;
};

}  // namespace vandrel
