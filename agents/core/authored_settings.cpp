/*
 * Formats rejected values as text and writes the warning line that names the agent's object, the
 * field, the bad value and its replacement. AuthoredSettings calls Warn before it overwrites the
 * field, while the bad value can still be printed.
 */
#include "agents/core/authored_settings.h"

#include "agents/core/log.h"
#include "platform/core/game_object.h"

namespace vandrel::authored {

std::string Text(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Text(const platform::Vector3& v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

void Warn(const platform::Behaviour& module, std::string_view tag, std::string_view field, const std::string& value,
          const std::string& replacement) {
  LogWarning(tag, "Your agent (" + module.gameObject().name + ") has " + std::string(field) + " = " + value +
                      ", which cannot be used: " + replacement + " is used instead.");
}

}  // namespace vandrel::authored
