#pragma once
// The framework's console lines. All four write at the information level; none adds a line break.

#include <string_view>

namespace platform {
class GameObject;
}

namespace vandrel {

// "<color=green><b>{VANDREL} </b></color>" + message
void Log(std::string_view message);
// The prefix, then the caller's tag in blue: "...<color=blue><b>{" + tag + "} </b></color>" + message
void Log2(std::string_view tag, std::string_view message);
// The prefix, then "{WARNING}{" + tag + "} " in red, then the message.
void LogWarning(std::string_view tag, std::string_view message);
// "<color=green><b>{} </b></color><color=blue><b>{BOT THINK} </b></color><b>[" + name + "]:</b> " + message
void LogBot(const platform::GameObject& obj, std::string_view message);

}  // namespace vandrel
