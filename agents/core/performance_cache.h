#pragma once
// The per-agent module cache: looks the agent's modules up once and holds handles to them, and
// switches the agent's moving parts on and off as one unit.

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

  void EnableAgent();
  void DisableAgent();
  void EnableAllMovingParts();
  void DisableAllMovingParts();  // DisableAgent, then "DisableColliders" once, 3 s later
  void DisableColliders();
};

}  // namespace vandrel
