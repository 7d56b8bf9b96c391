#include "agents/core/performance_cache.h"

#include "agents/brain/ai_signal_receiver.h"
#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/cover_controller.h"
#include "agents/motion/flee_controller.h"
#include "agents/motion/movement_controller.h"
#include "agents/motion/patrol_controller.h"
#include "agents/motion/procedural_animator.h"
#include "agents/motion/stance_manager.h"
#include "agents/motion/wander_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace vandrel {

namespace {
constexpr float kDisableCollidersDelay = 3.0f;  // seconds after DisableAllMovingParts
}  // namespace

void PerformanceCache::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("DisableColliders", &PerformanceCache::DisableColliders);
}

void PerformanceCache::Start() {
  moveMod = GetComponent<MovementController>();
  awareMod = GetComponent<Awareness>();
  targetMod = GetComponent<TargetController>();
  healthMod = GetComponent<Health>();
  fleeMod = GetComponent<FleeController>();
  wanderMod = GetComponent<WanderController>();
  patrolMod = GetComponent<PatrolController>();
  coverMod = GetComponent<CoverController>();
  signalMod = GetComponent<AISignalReceiver>();
  pa = GetComponent<ProceduralAnimator>();
  id = GetComponent<Identity>();
  ebx = GetComponent<EffectsBuilder>();
  brain = GetComponent<Brain>();
  transform_cache = &transform();
  rb = GetComponent<platform::Rigidbody>();
  avatar = GetComponent<platform::Animator>();
  capCollider = GetComponent<platform::CapsuleCollider>();
  stance = GetComponent<StanceManager>();

  // One pool serves the whole scene, so it is searched scene-wide rather than on the agent.
  objectPool = platform::FindObjectOfType<ObjectPool>();
  if (!objectPool)
    Log2("Object Pool", "Not found. Friendly Note: Make sure you really don't need it (e.g. Melee-only units).");

  isReady = true;
}

std::array<platform::Behaviour*, PerformanceCache::kSwitchedModuleCount> PerformanceCache::SwitchedModules() const {
  return {moveMod.get(), targetMod.get(), healthMod.get(), signalMod.get(), awareMod.get(), pa.get()};
}

void PerformanceCache::SetBrainPause(bool value) {
  // An agent without a brain still has modules worth switching; only the flag is skipped.
  if (brain) brain->pause = value;
}

void PerformanceCache::EnableAgent() {
  // An agent brought back must keep its colliders, so a collider shutdown still pending is dropped.
  CancelInvoke("DisableColliders");
  SetBrainPause(false);
  for (platform::Behaviour* module : SwitchedModules())
    if (module) module->SetEnabled(true);
}

void PerformanceCache::DisableAgent() {
  SetBrainPause(true);
  for (platform::Behaviour* module : SwitchedModules())
    if (module) module->SetEnabled(false);
}

void PerformanceCache::EnableAllMovingParts() { EnableAgent(); }

void PerformanceCache::DisableAllMovingParts() {
  DisableAgent();
  Invoke("DisableColliders", kDisableCollidersDelay);
}

void PerformanceCache::DisableColliders() {
  if (rb) {
    rb->SetVelocity(platform::Vec3::zero);
    rb->isKinematic = true;
  }
  if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
}

PerformanceCache::AgentSwitches PerformanceCache::CaptureAgentSwitches() const {
  AgentSwitches state;
  state.paused = brain && brain->pause;
  state.dead = healthMod && !healthMod->alive;
  const auto modules = SwitchedModules();
  for (int i = 0; i < kSwitchedModuleCount; ++i) state.enabled[i] = modules[i] && modules[i]->enabled();
  return state;
}

void PerformanceCache::RestoreAgent(const AgentSwitches& before) {
  if (!before.paused) SetBrainPause(false);
  const auto modules = SwitchedModules();
  platform::Behaviour* health = healthMod.get();
  for (int i = 0; i < kSwitchedModuleCount; ++i) {
    platform::Behaviour* module = modules[i];
    if (!module || !before.enabled[i]) continue;
    if (module == health && before.dead) continue;
    module->SetEnabled(true);
  }
}

void PerformanceCache::PlayEffect(const std::string& name) const {
  if (name.empty() || !ebx) return;
  ebx->Play(name);
}

}  // namespace vandrel
