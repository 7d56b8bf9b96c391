#pragma once
// Calls by name: the per-class binding table and the argument a message may carry.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {

class Behaviour;

// A message carries nothing, a number, a bool, a text, a vector or an object handle.
using MessageArg = std::variant<std::monostate, float, int, bool, std::string, Vector3, Ref<GameObject>>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
float ArgToFloat(const MessageArg& a);
int ArgToInt(const MessageArg& a);
bool ArgToBool(const MessageArg& a);
std::string ArgToString(const MessageArg& a);
Vector3 ArgToVector(const MessageArg& a);
GameObject* ArgToObject(const MessageArg& a);
}  // namespace detail

// The methods of one class that can be reached by name, for scheduled calls and messages.
// A class lists them in its `BindCalls` override, after calling its base class's.
class CallTable {
 public:
  using Fn = std::function<void(Behaviour&, const MessageArg&)>;

  template <class T>
  void Bind(std::string_view name, void (T::*method)()) {
    Add(name, [method](Behaviour& b, const MessageArg&) { (static_cast<T&>(b).*method)(); });
  }
  template <class T, class A>
  void Bind(std::string_view name, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    Add(name, [method](Behaviour& b, const MessageArg& a) { (static_cast<T&>(b).*method)(Convert<Arg>(a)); });
  }

  const Fn* Find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
  }
  // The table's own copy of a bound name, which lives as long as the table; empty when unbound.
  std::string_view StoredName(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? std::string_view{} : std::string_view(it->first);
  }

 private:
  void Add(std::string_view name, Fn fn) { table_[std::string(name)] = std::move(fn); }

  template <class Arg>
  static Arg Convert(const MessageArg& a) {
    if constexpr (std::is_same_v<Arg, float> || std::is_same_v<Arg, double>)
      return static_cast<Arg>(detail::ArgToFloat(a));
    else if constexpr (std::is_same_v<Arg, int>) return detail::ArgToInt(a);
    else if constexpr (std::is_same_v<Arg, bool>) return detail::ArgToBool(a);
    else if constexpr (std::is_same_v<Arg, std::string>) return detail::ArgToString(a);
    else if constexpr (std::is_same_v<Arg, Vector3>) return detail::ArgToVector(a);
    else if constexpr (std::is_same_v<Arg, GameObject*>) return detail::ArgToObject(a);
    else if constexpr (std::is_same_v<Arg, MessageArg>) return a;
    else static_assert(sizeof(Arg) == 0, "unsupported message argument type");
  }

  // Looked up by view, so a call by name builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Fn, NameHash, std::equal_to<>> table_;
};

}  // namespace platform
