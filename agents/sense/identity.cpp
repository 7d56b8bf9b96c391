/*
 * Finds an agent's free key/value entries for reading and writing by scanning the list in authored
 * order. Writing never adds an entry; a key that is not found goes to one shared log helper.
 */
#include "agents/sense/identity.h"

#include "agents/core/performance_cache.h"
#include "platform/core/debug.h"

namespace vandrel {

void Identity::RegisterWith(PerformanceCache& cache) { PerformanceCache::Claim(cache.id, this); }

// Stopping at the first match leaves later duplicates untouched. GetCharInfo stops at the same
// entry, so a written value is the one read back.
void Identity::SetCharInfo(const std::string& fieldName, const std::string& content) {
  for (CharacterInfo& entry : characterInfo) {
    if (entry.FieldName != fieldName) continue;
    entry.FieldContent = content;
    return;
  }
  LogMissingField(fieldName);
}

std::string Identity::GetCharInfo(const std::string& fieldName) const {
  if (characterInfo.empty()) return {};
  for (const CharacterInfo& entry : characterInfo)
    if (entry.FieldName == fieldName) return entry.FieldContent;
  LogMissingField(fieldName);
  return {};
}

// Both lookups write the same line, naming SetCharInfo(); authored log filters match it as it is.
void Identity::LogMissingField(const std::string& fieldName) const {
  std::string line = "[WARNING]";
  line += gameObject().name;
  line += " // Identity Module // SetCharInfo() // Requested Field name not found! REQ: ( ";
  line += fieldName;
  line += ") - Did you spell it right? Case sensitive.";
  platform::Debug::Log(line);
}

}  // namespace vandrel
