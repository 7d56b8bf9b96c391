/*
 * Builds each console line as one string and hands it to Debug::Log in a single call. A warning
 * therefore differs from the other lines only by its markup, not by its level.
 */
#include "agents/core/log.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace vandrel {

namespace {
constexpr std::string_view kPrefix = "<color=green><b>{VANDREL} </b></color>";
}

void Log(std::string_view message) {
  std::string line(kPrefix);
  line += message;
  platform::Debug::Log(line);
}

void Log2(std::string_view tag, std::string_view message) {
  std::string line(kPrefix);
  line += "<color=blue><b>{";
  line += tag;
  line += "} </b></color>";
  line += message;
  platform::Debug::Log(line);
}

void LogWarning(std::string_view tag, std::string_view message) {
  std::string line(kPrefix);
  line += "<color=red><b>{WARNING}{";
  line += tag;
  line += "} </b></color>";
  line += message;
  platform::Debug::Log(line);
}

// Opens with an empty pair of braces instead of kPrefix, so filtering the console by that prefix
// leaves these lines out.
void LogBot(const platform::GameObject& obj, std::string_view message) {
  std::string line = "<color=green><b>{} </b></color><color=blue><b>{BOT THINK} </b></color><b>[";
  line += obj.name;
  line += "]:</b> ";
  line += message;
  platform::Debug::Log(line);
}

}  // namespace vandrel
