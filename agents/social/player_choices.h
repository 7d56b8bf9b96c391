#pragma once
// The numbered reply list that the conversation scripts show under a speech.

#include <string>
#include <vector>

#include "agents/social/dialogue_controller.h"

namespace vandrel {

// Writes "1) " + first reply, then "\n2) " + second and so on into `out` (empty without replies).
// Reuses `out`'s storage, so a script that refreshes it allocates only when the text grows.
inline void FormatPlayerChoices(const std::vector<DialogueController::PlayerResponse>& replies, std::string& out) {
  out.clear();
  for (size_t i = 0; i < replies.size(); ++i) {
    if (i > 0) out += '\n';
    out += std::to_string(i + 1);
    out += ") ";
    out += replies[i].reply;
  }
}

}  // namespace vandrel
