#pragma once
// The numbered reply list that the conversation scripts show under a speech.

#include <string>
#include <vector>

#include "agents/social/dialogue_controller.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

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

// Shows speech `speechId` of `dialogue` (its text `npcSays`) and the numbered replies to it on the two
// labels (either may be empty), and keeps the replies and their go-to ids. True when there are replies;
// without any the ids are left as they were.
inline bool ShowSpeechAndReplies(const DialogueController& dialogue, int32_t speechId, const std::string& npcSays,
                                 std::vector<DialogueController::PlayerResponse>& replies,
                                 std::vector<int32_t>& gotoIds, const platform::Ref<platform::Text>& npcText,
                                 const platform::Ref<platform::Text>& choicesText) {
  auto found = dialogue.GetPlayerResponsesByID(speechId);
  replies = found ? std::move(*found) : std::vector<DialogueController::PlayerResponse>();
  if (npcText) npcText->text = npcSays;
  std::string choices;
  FormatPlayerChoices(replies, choices);
  if (choicesText) choicesText->text = std::move(choices);
  if (replies.empty()) return false;
  gotoIds.clear();
  for (const auto& r : replies) gotoIds.push_back(r.gotoID);
  return true;
}

}  // namespace vandrel
