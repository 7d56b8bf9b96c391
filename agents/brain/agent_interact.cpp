/*
 * Finds objects for an agent by a timed ray or by contacts with a trigger sphere, and passes both
 * kinds of hit through Accept. The mode picks the set-up: OnEnable starts the ray's timer, Start
 * adds the sphere, and each detection tests the mode and the agent's state again before accepting.
 * Accept works in a fixed order: matching tag rule, remembered object, effect, general messages.
 */
#include "agents/brain/agent_interact.h"

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace vandrel {

void AgentInteract::BindCalls(platform::CallTable& table) {
  Base::BindCalls(table);
  table.Bind("UpdateForwardDetect", &AgentInteract::UpdateForwardDetect);
}

void AgentInteract::OnEnable() {
  // With the default of 1 second, the first ray goes out one second after enabling, not at once.
  if (interactMode == InteractMode::ForwardDetect) InvokeRepeating("UpdateForwardDetect", updateInt, updateInt);
}

void AgentInteract::Start() {
  performanceCache_ = GetComponent<PerformanceCache>();
  if (interactMode != InteractMode::RadialDetect) return;
  auto* sphere = gameObject().AddComponent<platform::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = interactDist;
}

bool AgentInteract::CanInteract() const {
  const PerformanceCache* pc = performanceCache_.get();
  // Without a cache there is no pause or health to consult, so the agent may interact.
  if (!pc) return true;
  if (pc->brain && pc->brain->pause) return false;
  if (pc->healthMod && !pc->healthMod->alive) return false;
  return true;
}

void AgentInteract::UpdateForwardDetect() {
  if (!CanInteract()) {
    lastHitObject.reset();
    return;
  }
  if (interactMode != InteractMode::ForwardDetect) return;
  platform::Vector3 origin = transform().position();
  if (forwardDetectPosition) {
    origin = forwardDetectPosition->position();
  } else if (const PerformanceCache* pc = performanceCache_.get();
             pc && pc->awareMod && pc->awareMod->scannerPosition) {
    origin = pc->awareMod->scannerPosition->position();
  }
  platform::RaycastHit hit;
  // A miss leaves lastHitObject as it was; here only an agent that cannot interact clears it.
  if (!platform::Physics::Raycast(origin, transform().forward(), hit, interactDist)) return;
  if (hit.transform) Accept(hit.transform->gameObject());
}

void AgentInteract::OnTriggerEnter(platform::Collider& other) {
  if (interactMode != InteractMode::RadialDetect || !CanInteract()) return;
  Accept(other.gameObject());
}

void AgentInteract::Accept(platform::GameObject& object) {
  // Authored scripts reached by the messages may destroy either side: every step re-checks.
  platform::Ref<platform::GameObject> met(&object);
  platform::Ref<AgentInteract> self(this);
  const auto send = [](platform::GameObject* target, const std::string& name, const platform::MessageArg& arg) {
    if (target && !name.empty()) target->SendMessage(name, arg, platform::SendMessageOptions::DontRequireReceiver);
  };
  if (!customFunctionRules.empty()) {
    // The first rule with the tag wins, so a second rule for the same tag is not reached. An
    // object without a rule is dropped before it is remembered or any message goes out.
    const CustomFunctionRule* rule = nullptr;
    for (const CustomFunctionRule& r : customFunctionRules)
      if (r.tag == object.tag) {
        rule = &r;
        break;
      }
    if (!rule) return;
    const CustomFunctionRule applied = *rule;  // the list may be edited by a receiver
    send(&gameObject(), applied.functionOnSelf, met);
    if (!self) return;
    send(met.get(), applied.functionOnObject, {});
    if (!self) return;
    if (PerformanceCache* pc = performanceCache_.get()) pc->PlayEffect(applied.effectToPlay);
    if (!self) return;
  }
  // A rule's message may have destroyed the object, which is then not remembered and triggers no
  // general effect or message.
  if (!met) return;
  lastHitObject = &met->transform();
  if (PerformanceCache* pc = performanceCache_.get()) pc->PlayEffect(effectName);
  if (!self) return;
  send(&gameObject(), sendMessageFunction, met);
  if (!self) return;
  send(met.get(), sendMessageObject, {});
}

}  // namespace vandrel
