#pragma once
// What the modules of an agent ask of each other. Each module kind answers its own side of the
// contract by deriving from the interface here; a module that needs an answer finds the side on its
// own agent through the module cache (PerformanceCache::vitals() and the like) or on another object
// through GetComponent<Side>(), so it includes nothing beside or above its own folder.
//
// Every answer is a field read or a direct call on the answering module: no lookup, no allocation.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

// Health.
class AgentVitals {
 public:
  virtual bool IsAlive() const = 0;  // false once health reached 0 or less
  virtual float CurrentHealth() const = 0;
  virtual float GetHealthPercentage() const = 0;  // 0 to 100

 protected:
  ~AgentVitals() = default;
};

// Target selection.
class AgentTargeting {
 public:
  virtual platform::GameObject* CurrentTarget() const = 0;  // null: no target
  virtual platform::Vector3 CurrentTargetPoint() const = 0;
  virtual bool CanRangedAttack() const = 0;
  // Stand-ins that say nothing about melee allow none.
  virtual bool CanMeleeAttack() const { return false; }

 protected:
  ~AgentTargeting() = default;
};

// The brain: its flags, its pause switch and whether it lets the agent throw.
class AgentMind {
 public:
  // The first flag of that name; false (and the brain's own line) when there is none.
  virtual bool GetFlag(std::string_view name) = 0;
  virtual bool IsPaused() const = 0;
  virtual void SetPaused(bool value) = 0;
  // Whether the agent may throw; a mind that says nothing about it allows none.
  virtual bool CanThrow() const { return false; }

 protected:
  ~AgentMind() = default;
};

// The signal receiver: a mailbox other agents drop a signal into.
class SignalMailbox {
 public:
  virtual void Send(const std::string& text) = 0;

 protected:
  ~SignalMailbox() = default;
};

// Awareness: who counts as a friend, where the ground is, and noise heard from others.
class AgentSenses {
 public:
  virtual bool IsObjectAlly(const std::string& faction) const = 0;
  virtual bool IsInAir() const = 0;
  virtual void ReceiveNoiseAlert(platform::Vector3 position) = 0;
  // Replaces the enemy or the friendly faction list (copies of the given lists).
  virtual void SetEnemyFactions(const std::vector<std::string>& factions) = 0;
  virtual void SetFriendlyFactions(const std::vector<std::string>& factions) = 0;

 protected:
  ~AgentSenses() = default;
};

// Identity: the agent's side.
class AgentFaction {
 public:
  virtual const std::string& Faction() const = 0;
  virtual void SetFaction(const std::string& faction) = 0;

 protected:
  ~AgentFaction() = default;
};

// Movement, as far as modules other than the brain turn the agent.
class AgentMotion {
 public:
  virtual void RotateTo(platform::Vector3 point) = 0;

 protected:
  ~AgentMotion() = default;
};

// Procedural aiming.
class AgentAim {
 public:
  virtual void SetNewTarget(platform::Transform* target) = 0;
  virtual void ReleaseTarget() = 0;

 protected:
  ~AgentAim() = default;
};

// Ragdoll.
class AgentRagdoll {
 public:
  virtual void Activate() = 0;

 protected:
  ~AgentRagdoll() = default;
};

// Named effects.
class AgentEffects {
 public:
  virtual void Play(std::string_view name) = 0;

 protected:
  ~AgentEffects() = default;
};

// The scene's object pool.
class PooledObjects {
 public:
  // A free copy of `templ` placed and turned as given; null when the pool has none to give.
  virtual platform::GameObject* GetObject(const platform::GameObject* templ, const platform::Vector3& position,
                                          const platform::Quaternion& rotation) = 0;
  virtual void ReturnObject(platform::GameObject* obj) = 0;
  virtual void ReturnObject(platform::GameObject* obj, float delay) = 0;  // after `delay` s of scaled time
  virtual platform::Transform& PoolTransform() const = 0;                 // where the pool keeps what it owns

 protected:
  ~PooledObjects() = default;
};

// What a projectile carries about whoever launched it.
class LaunchRecord {
 public:
  virtual void SetLauncher(platform::GameObject* attacker, const std::string& faction) = 0;
  virtual platform::GameObject* Launcher() const = 0;  // null once the launcher is gone

 protected:
  ~LaunchRecord() = default;
};

// A noise emitter.
class NoiseSource {
 public:
  virtual void EmitNoise() = 0;

 protected:
  ~NoiseSource() = default;
};

// The module that answers a side, for its enabled switch; null for a side that is not a behaviour.
template <class Side>
const platform::Behaviour* ModuleOf(const Side* side) {
  return dynamic_cast<const platform::Behaviour*>(side);
}

// A weak handle to one side of the contract: empty once the module behind it is destroyed, and
// remapped with its object when the holder is copied, like every other handle. Each access is one
// handle resolve and one cross-cast.
template <class Side>
class SideRef {
 public:
  SideRef() = default;
  SideRef(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
  // From the module itself or from its side (the side of a module that is not a behaviour is empty).
  template <class Module>
  SideRef(Module* module) : module_(AsBehaviour(module)) {  // NOLINT: implicit, like a pointer
    static_assert(std::is_base_of_v<Side, Module>);
  }

  Side* get() const { return dynamic_cast<Side*>(module_.get()); }
  Side* operator->() const { return get(); }
  explicit operator bool() const { return module_.get() != nullptr; }
  bool operator==(const Side* side) const { return get() == side; }
  platform::Behaviour* module() const { return module_.get(); }
  void reset() { module_.reset(); }

 private:
  template <class Module>
  static platform::Behaviour* AsBehaviour(Module* module) {
    if constexpr (std::is_base_of_v<platform::Behaviour, Module>) return module;
    else return dynamic_cast<platform::Behaviour*>(module);
  }

  platform::Ref<platform::Behaviour> module_;
};

}  // namespace vandrel
