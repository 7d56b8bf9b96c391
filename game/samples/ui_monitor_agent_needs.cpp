#include "game/samples/ui_monitor_agent_needs.h"

#include <charconv>

#include "agents/brain/brain.h"
#include "agents/sense/identity.h"
#include "agents/social/emotion_controller.h"
#include "agents/social/goal_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/gui.h"

namespace game {

namespace {

void AppendNumber(std::string& out, float value) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

// The flag a need raises, when its first condition names one; a need without conditions has none.
const std::string* NeedFlag(const vandrel::Need& need) {
  if (need.needConditions.empty()) return nullptr;
  return &need.needConditions.front().enableThisFlag;
}

}  // namespace

void UIMonitorAgentNeeds::Start() {
  platform::GameObject* go = agent.get();
  if (!go) return;
  agentID = go->GetComponent<vandrel::Identity>();
  agentBrain = go->GetComponent<vandrel::Brain>();
  agentEmo = go->GetComponent<vandrel::EmotionController>();
  agentGoals = go->GetComponent<vandrel::GoalController>();
  canProceed = agentID && agentBrain && agentEmo && agentGoals;
}

void UIMonitorAgentNeeds::OnGUI() {
  // Modules removed since the first run turn the readout off rather than being read.
  if (!canProceed || !agentID || !agentBrain || !agentEmo || !agentGoals) return;
  auto row = [](float y) { return platform::Rect{kX, y, kWidth, kRowHeight}; };

  line_ = "AGENT NAME: ";
  line_ += agentID->charName;
  platform::GUI::Label(row(10.0f), line_);

  if (agentGoals->currentGoalName.empty()) {
    line_ = "CURRENT STATE: ";
    for (const auto& group : agentBrain->aiActions) {
      if (!group || !group->active) continue;
      line_ += group->Name;
      line_ += " | ";
    }
  } else {
    line_ = "CURRENT STATE: (GOAL) ";
    line_ += agentGoals->currentGoalName;
  }
  platform::GUI::Label(row(30.0f), line_);

  line_ = "CURRENT NEEDS: ";
  const size_t prefix = line_.size();
  for (const vandrel::Need& need : agentEmo->needs) {
    const std::string* flag = NeedFlag(need);
    // Flags of the brain are looked up without its missing-flag line: an unnamed flag is simply off.
    const vandrel::Flags* f = flag && !flag->empty() ? vandrel::FindFlag(agentBrain->flags, *flag) : nullptr;
    if (!f || !f->Active) continue;
    line_ += " | IS ";
    line_ += *flag;
  }
  if (line_.size() == prefix) line_ += "None (Satisfied)";
  platform::GUI::Label(row(50.0f), line_);

  float y = kFirstNeedRow;
  for (const vandrel::Need& need : agentEmo->needs) {
    line_ = need.varName;
    line_ += " Level: ";
    AppendNumber(line_, need.value);
    platform::GUI::Label(row(y), line_);
    y += kRowHeight;
  }
}

}  // namespace game
