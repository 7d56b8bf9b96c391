/*
 * Expands GAME_VARIABLES into the descriptor table and the reset, so both follow the list's order
 * and length.
 */
#include "game/save/variables.h"

#include <array>

namespace game {

namespace {

#define GAME_COUNT_VARIABLE(type, field, initial) +1
// Becomes 0 +1 +1 and so on, one +1 per entry, which keeps the array size equal to the list.
constexpr size_t kVariableCount = 0 GAME_VARIABLES(GAME_COUNT_VARIABLE);
#undef GAME_COUNT_VARIABLE

const std::array<VariableDescriptor, kVariableCount>& Table() {
#define GAME_DESCRIBE_VARIABLE(type, field, initial) DescribeVariable(#field, #type, &Variables::field),
  // Built once, at the first call, and shared by every span handed out.
  static const std::array<VariableDescriptor, kVariableCount> table{GAME_VARIABLES(GAME_DESCRIBE_VARIABLE)};
#undef GAME_DESCRIBE_VARIABLE
  return table;
}

}  // namespace

std::span<const VariableDescriptor> VariableFields() { return Table(); }

void ResetVariables() {
// Assigns in memory only; the stored values stay.
#define GAME_RESET_VARIABLE(type, field, initial) Variables::field = initial;
  GAME_VARIABLES(GAME_RESET_VARIABLE)
#undef GAME_RESET_VARIABLE
}

}  // namespace game
