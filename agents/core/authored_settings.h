#pragma once
// Checks of a module's authored settings: a number that cannot be used (NaN or infinite) and a kind
// outside its list are reported, naming the agent, the module and the field, and replaced by the
// module's default (for a kind: its first value). The bad value is gone once reported, so each is
// reported once however often the checks run. Authoring mistakes never reach the physics or the
// schedule this way.
//
//   void Health::CheckAuthoredSettings() {
//     AuthoredSettings(*this, "Health").Number("health", &Health::health).Number("armor", &Health::armor);
//   }
//
// Cost: one finiteness test per field; a default module is made only when a value is bad.

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math/vector.h"

namespace platform {
class Behaviour;
}

namespace vandrel {

namespace authored {
void Warn(const platform::Behaviour& module, std::string_view tag, std::string_view field, const std::string& value,
          const std::string& replacement);
std::string Text(float v);
std::string Text(const platform::Vector3& v);
}  // namespace authored

template <class Module>
class AuthoredSettings {
 public:
  // `tag`: the module's name in the warning lines.
  AuthoredSettings(Module& module, std::string_view tag) : module_(module), tag_(tag) {}

  AuthoredSettings& Number(std::string_view field, float Module::*member) {
    float& value = module_.*member;
    if (std::isfinite(value)) return *this;
    const float fallback = Defaults().*member;
    authored::Warn(module_, tag_, field, authored::Text(value), "its default " + authored::Text(fallback));
    value = fallback;
    return *this;
  }
  AuthoredSettings& Point(std::string_view field, platform::Vector3 Module::*member) {
    platform::Vector3& value = module_.*member;
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return *this;
    const platform::Vector3 fallback = Defaults().*member;
    authored::Warn(module_, tag_, field, authored::Text(value), "its default " + authored::Text(fallback));
    value = fallback;
    return *this;
  }
  // `count`: how many values the kind lists, numbered from 0.
  template <class Kind>
  AuthoredSettings& Choice(std::string_view field, Kind Module::*member, int count) {
    static_assert(std::is_enum_v<Kind>);
    Kind& value = module_.*member;
    const auto raw = static_cast<long long>(value);
    if (raw >= 0 && raw < count) return *this;
    authored::Warn(module_, tag_, field, std::to_string(raw), "its first value");
    value = static_cast<Kind>(0);
    return *this;
  }

 private:
  const Module& Defaults() {
    if (!defaults_) defaults_.emplace();
    return *defaults_;
  }

  Module& module_;
  std::string_view tag_;
  std::optional<Module> defaults_;
};

}  // namespace vandrel
