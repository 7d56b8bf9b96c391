#pragma once
// The per-agent module cache: looks the agent's modules up once and holds handles to them, hands
// out the sides of the agent contract (agent_contract.h), and switches the agent's moving parts on
// and off as one unit.

#include <array>
#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
class Rigidbody;
class Animator;
class CapsuleCollider;
}  // namespace platform

namespace vandrel {

// The module kinds the cache keeps a named field for. Only their own files and the floors above
// them know them completely; each claims its field in its RegisterWith.
class Brain;
class Awareness;
class MovementController;
class TargetController;
class Health;
class WanderController;
class FleeController;
class PatrolController;
class CoverController;
class AISignalReceiver;
class ProceduralAnimator;
class EffectsBuilder;
class Identity;
class StanceManager;

class PerformanceCache : public Base {
 public:
  // How many modules the agent switches treat as one unit (moveMod, targetMod, healthMod,
  // signalMod, awareMod, pa, in that order).
  static constexpr int kSwitchedModuleCount = 6;
  // The switched modules, in switching order.
  enum class Switched : int { Movement = 0, Targeting, Health, Signals, Awareness, Aiming };

  // What DisableAgent turns off, as it stood before: lets a caller that switched the agent off
  // bring back exactly what it switched off and nothing else.
  struct AgentSwitches {
    bool paused = false;                               // the brain's pause flag
    bool dead = false;                                 // the health module reported the agent dead
    std::array<bool, kSwitchedModuleCount> enabled{};  // the switched modules, in switching order
  };

  // Filled by the cache itself at its first run; any may be empty.
  platform::Ref<Brain> brain;
  platform::Ref<platform::Transform> transform_cache;  // the agent object's own transform
  platform::Ref<Awareness> awareMod;
  platform::Ref<MovementController> moveMod;
  platform::Ref<TargetController> targetMod;
  platform::Ref<Health> healthMod;
  platform::Ref<WanderController> wanderMod;
  platform::Ref<FleeController> fleeMod;
  platform::Ref<PatrolController> patrolMod;
  platform::Ref<CoverController> coverMod;
  platform::Ref<AISignalReceiver> signalMod;
  platform::Ref<ProceduralAnimator> pa;
  platform::Ref<EffectsBuilder> ebx;
  platform::Ref<Identity> id;
  SideRef<PooledObjects> objectPool;  // the scene's first pool, shared by all agents
  platform::Ref<StanceManager> stance;
  platform::Ref<platform::CapsuleCollider> capCollider;
  platform::Ref<platform::Rigidbody> rb;
  platform::Ref<platform::Animator> avatar;
  bool isReady = false;  // true once the fields are filled

  // The sides of the agent contract answered by the agent's own modules (the first module on the
  // object that answers each); null when none does, or before the first run.
  AgentVitals* vitals() const { return vitals_.get(); }
  AgentTargeting* targeting() const { return targeting_.get(); }
  AgentMind* mind() const { return mind_.get(); }
  AgentSenses* senses() const { return senses_.get(); }
  AgentFaction* faction() const { return faction_.get(); }
  AgentMotion* motion() const { return motion_.get(); }
  AgentAim* aim() const { return aim_.get(); }
  AgentEffects* effects() const { return effects_.get(); }
  // The module behind a side, for its enabled switch; null when none answers.
  platform::Behaviour* vitalsModule() const { return vitals_.module(); }
  platform::Behaviour* targetingModule() const { return targeting_.module(); }

  // Any module type on the agent's object as it stood at the cache's first run: the first that is
  // a T; null when none is (or before the first run). Linear in the agent's module count, so a
  // caller keeps the answer rather than asking every frame. A new module kind needs no field here.
  template <class T>
  T* Module() const {
    for (const platform::Ref<Base>& module : modules_)
      if (auto* found = dynamic_cast<T*>(module.get())) return found;
    return nullptr;
  }

  // For the modules' RegisterWith: the first module of a kind on the object keeps the field.
  template <class T>
  static void Claim(platform::Ref<T>& field, T* module) {
    if (!field) field = module;
  }
  // The same for a module that the agent switches (EnableAgent, DisableAgent).
  template <class T>
  void Claim(platform::Ref<T>& field, T* module, Switched slot) {
    if (field) return;
    field = module;
    switched_[static_cast<size_t>(slot)] = static_cast<platform::Behaviour*>(module);
  }

  // The cache's Start runs before the other modules of the agent.
  int ExecutionOrder() const override { return -100; }
  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Clears the brain's pause flag (when there is a brain), cancels a pending "DisableColliders" and
  // enables the switched modules that are present.
  void EnableAgent();
  // Sets the brain's pause flag (when there is a brain) and disables the switched modules present.
  void DisableAgent();
  void EnableAllMovingParts();   // the same as EnableAgent
  void DisableAllMovingParts();  // DisableAgent, then "DisableColliders" once, 3 s later
  // Stops and freezes the rigidbody and disables the object's own first collider; nothing undoes it.
  void DisableColliders();

  // Plays the named effect of the agent's effect builder; an empty name or no builder does nothing.
  // Every module that plays its authored effects goes through here.
  void PlayEffect(const std::string& name) const;

  AgentSwitches CaptureAgentSwitches() const;
  // Undoes a DisableAgent that followed CaptureAgentSwitches: the pause flag is cleared only if it
  // was clear, only modules that were enabled come back, and a dead agent's health module stays off
  // so that its death sequence does not run again.
  void RestoreAgent(const AgentSwitches& before);

 private:
  // The first module on the object that answers `side`, as a handle.
  template <class Side>
  void FindSide(SideRef<Side>& side, Base& module) {
    if (side) return;
    if (auto* answer = dynamic_cast<Side*>(&module)) side = answer;
  }
  void SetBrainPause(bool value);

  std::vector<platform::Ref<Base>> modules_;  // the object's modules at the first run, in order
  std::array<platform::Ref<platform::Behaviour>, kSwitchedModuleCount> switched_;
  SideRef<AgentVitals> vitals_;
  SideRef<AgentTargeting> targeting_;
  SideRef<AgentMind> mind_;
  SideRef<AgentSenses> senses_;
  SideRef<AgentFaction> faction_;
  SideRef<AgentMotion> motion_;
  SideRef<AgentAim> aim_;
  SideRef<AgentEffects> effects_;
};

}  // namespace vandrel
