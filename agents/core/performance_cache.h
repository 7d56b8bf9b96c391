#pragma once
// The per-agent module cache: looks the agent's modules up once and holds handles to them, and
// switches the agent's moving parts on and off as one unit.

#include <array>
#include <string>

#include "agents/core/base.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
class Rigidbody;
class Animator;
class CapsuleCollider;
}  // namespace platform

namespace vandrel {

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
class ObjectPool;
class StanceManager;

class PerformanceCache : public Base {
 public:
  // How many modules the agent switches treat as one unit (moveMod, targetMod, healthMod,
  // signalMod, awareMod, pa, in that order).
  static constexpr int kSwitchedModuleCount = 6;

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
  platform::Ref<ObjectPool> objectPool;  // the scene's first pool, shared by all agents
  platform::Ref<StanceManager> stance;
  platform::Ref<platform::CapsuleCollider> capCollider;
  platform::Ref<platform::Rigidbody> rb;
  platform::Ref<platform::Animator> avatar;
  bool isReady = false;  // true once the fields are filled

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
  std::array<platform::Behaviour*, kSwitchedModuleCount> SwitchedModules() const;
  void SetBrainPause(bool value);
};

}  // namespace vandrel
