#include "agents/core/performance_cache.h"

#include "agents/core/log.h"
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
  // Each module claims its own field and the cache takes the contract sides it answers, so the
  // cache knows no module type; the first module of each kind on the object wins, as a search would.
  for (Base* module : GetComponents<Base>()) {
    modules_.emplace_back(module);
    module->RegisterWith(*this);
    FindSide(vitals_, *module);
    FindSide(targeting_, *module);
    FindSide(mind_, *module);
    FindSide(senses_, *module);
    FindSide(faction_, *module);
    FindSide(motion_, *module);
    FindSide(aim_, *module);
    FindSide(effects_, *module);
  }
  for (const platform::Ref<Base>& module : modules_)
    if (module) module->CheckAuthoredSettings();
  transform_cache = &transform();
  rb = GetComponent<platform::Rigidbody>();
  avatar = GetComponent<platform::Animator>();
  capCollider = GetComponent<platform::CapsuleCollider>();

  // One pool serves the whole scene, so it is searched scene-wide rather than on the agent.
  objectPool = platform::FindObjectOfType<PooledObjects>();
  if (!objectPool)
    Log2("Object Pool", "Not found. Friendly Note: Make sure you really don't need it (e.g. Melee-only units).");

  isReady = true;
}

void PerformanceCache::SetBrainPause(bool value) {
  // An agent without a brain still has modules worth switching; only the flag is skipped.
  if (AgentMind* m = mind()) m->SetPaused(value);
}

void PerformanceCache::EnableAgent() {
  // An agent brought back must keep its colliders, so a collider shutdown still pending is dropped.
  CancelInvoke("DisableColliders");
  SetBrainPause(false);
  for (const platform::Ref<platform::Behaviour>& module : switched_)
    if (module) module->SetEnabled(true);
}

void PerformanceCache::DisableAgent() {
  SetBrainPause(true);
  for (const platform::Ref<platform::Behaviour>& module : switched_)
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
  const AgentMind* m = mind();
  state.paused = m && m->IsPaused();
  const AgentVitals* v = vitals();
  state.dead = v && !v->IsAlive();
  for (size_t i = 0; i < switched_.size(); ++i) state.enabled[i] = switched_[i] && switched_[i]->enabled();
  return state;
}

void PerformanceCache::RestoreAgent(const AgentSwitches& before) {
  if (!before.paused) SetBrainPause(false);
  constexpr size_t kHealth = static_cast<size_t>(Switched::Health);
  for (size_t i = 0; i < switched_.size(); ++i) {
    platform::Behaviour* module = switched_[i].get();
    if (!module || !before.enabled[i]) continue;
    if (i == kHealth && before.dead) continue;
    module->SetEnabled(true);
  }
}

void PerformanceCache::PlayEffect(const std::string& name) const {
  AgentEffects* e = effects();
  if (name.empty() || !e) return;
  e->Play(name);
}

}  // namespace vandrel
