#pragma once
// An on-screen readout of one agent: its name, what it is doing (its goal, or the condition groups
// that matched) and its needs, drawn with the immediate-mode overlay.
//
// Cost per frame: one pass over the condition groups and two over the needs (one flag lookup each);
// the label texts reuse their storage, so a steady readout allocates nothing here.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class Brain;
class EmotionController;
class GoalController;
class Identity;
}  // namespace vandrel

namespace game {

class UIMonitorAgentNeeds : public platform::Behaviour {
 public:
  static constexpr float kX = 10.0f;  // screen pixels
  static constexpr float kWidth = 400.0f;
  static constexpr float kRowHeight = 20.0f;
  static constexpr float kFirstNeedRow = 70.0f;

  platform::Ref<platform::GameObject> agent;  // the agent to show; may be empty: nothing is drawn

  platform::Ref<vandrel::Brain> agentBrain;
  platform::Ref<vandrel::EmotionController> agentEmo;
  platform::Ref<vandrel::GoalController> agentGoals;
  platform::Ref<vandrel::Identity> agentID;
  bool canProceed = false;  // all four modules were found

  void Start() override;
  void OnGUI() override;

 private:
  std::string line_;  // the label being built
};

}  // namespace game
