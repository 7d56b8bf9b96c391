#pragma once
// The game's process-wide variables: progress and control settings. Screens change them directly and
// then call the saver (saved_variables.h), which stores each one under the field's own name.
//
// The fields are listed once, in GAME_VARIABLES, in declaration order. That one list declares the
// fields and builds the descriptor table the saver walks, so a field added to it is saved and loaded
// under its own name with no change anywhere else. (C++ has no reflection; the list stands in for it.)

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// type, name, value at process start
#define GAME_VARIABLES(X)                    \
  X(float, volumeMusic, 1.0f)                \
  X(float, volumeSFX, 1.0f)                  \
  X(int, playerExpereience, 0)               \
  X(int, playerMoney, 0)                     \
  X(int, playerMoneyGained, 0)               \
  X(int, playerExpereinceTillNextLevel, 100) \
  X(int, playerLevel, 1)                     \
  X(int, totalHealthPacks, 3)                \
  X(int, totalGernades, 3)                   \
  X(std::string, playerName, "")             \
  X(float, moveSpeed, 1.0f)                  \
  X(float, attackSpeed, 3.0f)                \
  X(float, SensitivityValue, 0.0f)           \
  X(float, SmoothnessValue, 0.0f)            \
  X(float, newData, 0.0f)

class Variables {
 public:
  Variables() = delete;

#define GAME_DECLARE_VARIABLE(type, field, initial) static inline type field = initial;
  GAME_VARIABLES(GAME_DECLARE_VARIABLE)
#undef GAME_DECLARE_VARIABLE
};

// The kinds of field the saver stores; any other type is reported and skipped.
enum class VariableType { Float, Int, String, Unsupported };

// One public field of Variables: its name, its type and where it lives.
struct VariableDescriptor {
  std::string_view name;
  VariableType type = VariableType::Unsupported;
  std::string_view typeName;  // the type's full name, for the saver's error line
  void* location = nullptr;
};

namespace detail {
template <class T>
constexpr VariableType VariableTypeOf() {
  if constexpr (std::is_same_v<T, float>) return VariableType::Float;
  else if constexpr (std::is_same_v<T, int>) return VariableType::Int;
  else if constexpr (std::is_same_v<T, std::string>) return VariableType::String;
  else return VariableType::Unsupported;
}
}  // namespace detail

// Describes a field by its location; the type comes from the pointer.
template <class T>
VariableDescriptor DescribeVariable(std::string_view name, std::string_view typeName, T* location) {
  return VariableDescriptor{name, detail::VariableTypeOf<T>(), typeName, location};
}

// Every field of Variables, in declaration order (fifteen).
std::span<const VariableDescriptor> VariableFields();

// Puts every field back to its value at process start (a fresh process; used by tests and the runner).
void ResetVariables();

}  // namespace game
