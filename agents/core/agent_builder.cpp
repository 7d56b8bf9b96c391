/*
 * Assembles an agent step by step on one object that it points to but does not delete. The module
 * cache goes on before any module added through the builder, while faction settings are only
 * stored until Build, when the modules that receive them exist. Build then wakes the object if
 * AuthoredInactive put it to sleep.
 */
#include "agents/core/agent_builder.h"

#include <utility>

#include "agents/core/agent_contract.h"
#include "agents/core/performance_cache.h"
#include "platform/core/transform.h"

namespace vandrel {

AgentBuilder::AgentBuilder(std::string name) : object_(platform::GameObject::Create(std::move(name))) {}

AgentBuilder::AgentBuilder(platform::GameObject& object) : object_(&object) {}

void AgentBuilder::AddCache() {
  if (cacheAdded_) return;
  cacheAdded_ = true;
  if (!object_->GetComponent<PerformanceCache>()) object_->AddComponent<PerformanceCache>();
}

AgentBuilder& AgentBuilder::At(const platform::Vector3& position, float yaw) {
  object_->transform().SetPosition(position);
  object_->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  return *this;
}

AgentBuilder& AgentBuilder::AuthoredInactive() {
  // Only an object that was active is marked for waking; one given already inactive stays so after
  // Build.
  if (object_->activeSelf()) {
    object_->SetActive(false);
    wake_ = true;
  }
  AddCache();  // asleep already, like every module after it
  return *this;
}

AgentBuilder& AgentBuilder::Faction(std::string side, std::vector<std::string> enemies,
                                    std::vector<std::string> friends) {
  hasSide_ = true;
  side_ = std::move(side);
  enemies_ = std::move(enemies);
  friends_ = std::move(friends);
  return *this;
}

platform::GameObject* AgentBuilder::Build() {
  AddCache();
  // The side is applied before waking, so modules on a sleeping object wake with their factions
  // set. Without an identity or awareness module, that part is skipped.
  if (hasSide_) {
    if (AgentFaction* identity = object_->GetComponent<AgentFaction>()) identity->SetFaction(side_);
    if (AgentSenses* senses = object_->GetComponent<AgentSenses>()) {
      if (!enemies_.empty()) senses->SetEnemyFactions(enemies_);
      if (!friends_.empty()) senses->SetFriendlyFactions(friends_);
    }
  }
  if (wake_) {
    wake_ = false;
    object_->SetActive(true);
  }
  return object_;
}

}  // namespace vandrel
