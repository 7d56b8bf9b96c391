/*
 * Checks the rows of labels that UIMonitorAgentNeeds draws about an agent. MakeFarmer builds an
 * agent with known needs, condition groups and flags and points the monitor at it. A test then
 * changes the agent's state, runs one frame and reads the drawn labels back through Rows. That
 * order matters, because Rows sees only what the last frame drew.
 */
#include "game/samples/ui_monitor_agent_needs.h"

#include <memory>
#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/core/agent_builder.h"
#include "agents/sense/identity.h"
#include "agents/social/emotion_controller.h"
#include "agents/social/goal_controller.h"
#include "platform/ui/gui.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using vandrel::Need;

// An empty flag leaves the need without conditions: it still gets a level row but has no flag that
// could list it among the current needs.
Need MakeNeed(std::string name, float value, std::string flag) {
  Need n;
  n.varName = std::move(name);
  n.value = value;
  if (!flag.empty()) n.needConditions.push_back({50.0f, 100.0f, std::move(flag), ""});
  return n;
}

// A farmer whose condition groups are Patrol, Alert and Rest, and whose needs are Hunger (flag
// Hungry), Sleep (flag Tired) and Mood (no conditions). Nothing runs long enough to change them.
class MonitorTest : public testsupport::EngineTest {
 protected:
  // Leaving out the goal controller changes nothing else about the agent, so a difference in the
  // monitor's behaviour comes from that one module.
  GameObject* MakeFarmer(bool withGoals = true) {
    vandrel::AgentBuilder b("Farmer");
    // Differs from the object's name "Farmer", so the name row shows which of the two is used.
    b.With<vandrel::Identity>([](vandrel::Identity& id) { id.charName = "Old Tom"; });
    b.With<vandrel::EmotionController>([](vandrel::EmotionController& e) {
      // Keeps the needs from rising between frames, so the level rows stay the same in every case.
      e.autoNeedIncrease = false;
      // The values cover three number formats: 12.5 keeps its decimal, 80 prints without one and
      // -3 keeps its sign.
      e.needs = {MakeNeed("Hunger", 12.5f, "Hungry"), MakeNeed("Sleep", 80.0f, "Tired"), MakeNeed("Mood", -3.0f, "")};
    });
    if (withGoals) b.With<vandrel::GoalController>();
    b.With<vandrel::Brain>([](vandrel::Brain& brain) {
      for (const char* name : {"Patrol", "Alert", "Rest"}) {
        auto group = std::make_shared<vandrel::AIActions>();
        group->Name = name;
        brain.aiActions.push_back(group);
      }
      // The tests address these flags by index, 0 for Hungry and 1 for Tired, so the order must
      // stay.
      brain.flags = {{"Hungry", false}, {"Tired", false}};
    });
    GameObject* farmer = b.Build();
    monitor = Make("Monitor")->AddComponent<game::UIMonitorAgentNeeds>();
    monitor->agent = farmer;
    return farmer;
  }

  // The label texts of the last frame, top to bottom, with their rows checked.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const platform::GUIDrawn& d : platform::GUI::Drawn()) {
      if (d.kind != "label") continue;
      EXPECT_EQ(d.rect.x, 10.0f);
      EXPECT_EQ(d.rect.width, 400.0f);
      EXPECT_EQ(d.rect.height, 20.0f);
      // The expected height follows from the rows collected so far: the third label has two before
      // it and must sit at 10 + 20 * 2 = 50. A gap or overlap fails here.
      EXPECT_EQ(d.rect.y, 10.0f + 20.0f * static_cast<float>(rows.size())) << d.text;
      rows.push_back(d.text);
    }
    return rows;
  }

  game::UIMonitorAgentNeeds* monitor = nullptr;
};

TEST_F(MonitorTest, RowsShowNameStateNeedsAndLevels) {
  struct Case {
    const char* label;
    std::vector<bool> groupsActive;  // Patrol, Alert, Rest
    const char* goal;
    std::vector<bool> flags;  // Hungry, Tired
    std::string state;
    std::string needs;
  };
  // The needs row follows the brain's flags, not the levels: in the first case Sleep stands at 80,
  // within its 50 to 100, yet with its flag off the row says None. Active groups are each followed
  // by a separator, while needs are each preceded by one.
  const Case cases[] = {
      {"nothing active",
       {false, false, false},
       "",
       {false, false},
       "CURRENT STATE: ",
       "CURRENT NEEDS: None (Satisfied)"},
      {"two groups, in list order",
       {true, true, false},
       "",
       {false, false},
       "CURRENT STATE: Patrol | Alert | ",
       "CURRENT NEEDS: None (Satisfied)"},
      {"a goal hides the groups",
       {true, false, false},
       "Harvest",
       {true, false},
       "CURRENT STATE: (GOAL) Harvest",
       "CURRENT NEEDS:  | IS Hungry"},
      {"two needs",
       {false, false, true},
       "",
       {true, true},
       "CURRENT STATE: Rest | ",
       "CURRENT NEEDS:  | IS Hungry | IS Tired"},
  };
  GameObject* farmer = MakeFarmer();
  auto* brain = farmer->GetComponent<vandrel::Brain>();
  Frames(1);
  // The monitor has looked up the agent's modules by now. Without them it draws nothing, and each
  // case below would fail for the same reason.
  ASSERT_TRUE(monitor->canProceed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case sets all groups, the goal and both flags, so nothing carries over from the case
    // before on the shared farmer.
    for (size_t i = 0; i < c.groupsActive.size(); ++i) brain->aiActions[i]->active = c.groupsActive[i];
    farmer->GetComponent<vandrel::GoalController>()->currentGoalName = c.goal;
    brain->flags[0].Active = c.flags[0];
    brain->flags[1].Active = c.flags[1];
    Frames(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"AGENT NAME: Old Tom", c.state, c.needs, "Hunger Level: 12.5",
                                                "Sleep Level: 80", "Mood Level: -3"}));
  }
}

TEST_F(MonitorTest, DrawsNothingWhenAModuleIsMissing) {
  MakeFarmer(/*withGoals=*/false);
  Frames(2);
  EXPECT_FALSE(monitor->canProceed);
  // One missing module suppresses every row, even those whose data is present.
  EXPECT_TRUE(platform::GUI::Drawn().empty());
}

}  // namespace
