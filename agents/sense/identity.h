#pragma once
// Who an agent is: display name, faction (its side), class, value as a target and free key/value
// entries. An object without an Identity is invisible to awareness and to noise alerts.

#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"

namespace vandrel {

class Identity : public Base, public AgentFaction {
 public:
  // One free key/value entry. Keys need not be unique; lookups take the first in array order.
  struct CharacterInfo {
    std::string FieldName;     // the key, matched exactly (case-sensitive)
    std::string FieldContent;  // the value
  };

  std::string charName = "Unnamed AI";  // matched by the brain's target-name condition and by goals
  // The agent's side, compared exactly with other agents' faction lists; may be changed at run time.
  std::string faction = "Neutral";
  std::string bio = "This character's past is shrouded in mystery...";
  std::string charClass = "Assault";         // matched by the class target strategy
  float pieceValueWeight = 0.5f;             // value as a target, ranked by the weight strategies
  std::vector<CharacterInfo> characterInfo;  // authored order

  void RegisterWith(PerformanceCache& cache) override;
  const std::string& Faction() const override { return faction; }
  void SetFaction(const std::string& value) override { faction = value; }

  // Writes `content` into the first entry keyed `fieldName`; a missing key logs a line and changes nothing.
  void SetCharInfo(const std::string& fieldName, const std::string& content);
  // Content of the first entry keyed `fieldName`; empty when there is none (logged unless the list is empty).
  std::string GetCharInfo(const std::string& fieldName) const;

 private:
  void LogMissingField(const std::string& fieldName) const;
};

}  // namespace vandrel
