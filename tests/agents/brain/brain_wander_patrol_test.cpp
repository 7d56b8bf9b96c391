// The brain's wander and patrol dispatch: an agent walks its route and waits at each waypoint, a
// wandering agent walks and stands by turns, and neither stalls or walks to a point it does not have.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "agents/core/agent_builder.h"
#include "agents/motion/patrol_controller.h"
#include "agents/motion/wander_controller.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using braintest::Agent;
using braintest::MakeAgent;
using platform::GameObject;
using platform::Vector3;
using vandrel::PatrolController;
using vandrel::WanderController;
namespace Vec3 = platform::Vec3;

constexpr Vector3 kStart{20, 0, 20};
constexpr float kStep = 0.02f;
// A square leg of 6 units per waypoint, starting beside the agent.
const std::vector<Vector3> kNodes = {{26, 0, 20}, {26, 0, 26}, {20, 0, 26}};

// A stretch of time during which a pause flag was up.
struct Stretch {
  float from = 0;
  float to = 0;
};

class BrainWanderPatrolTest : public testsupport::EngineTest {
 protected:
  // A brisk agent whose brain runs twice a second and always decides as `decide` says.
  template <class Decide>
  Agent MakeWalker(const std::string& name, Decide&& decide) {
    Agent a = MakeAgent(name, {}, kStart);
    a.move->acceleration = 1.0f;
    a.brain->updateInterval = 0.5f;
    decide(a.brain->AddBlankAction());
    return a;
  }
  GameObject* MakeRoute() {
    GameObject* route = Make("Route");
    for (const Vector3& at : kNodes) Make("Node", at)->transform().SetParent(&route->transform());
    return route;
  }
  PatrolController* AddPatrol(const Agent& a, GameObject* route, float idleTime, bool goOnAtOnce) {
    auto* p = a.go->AddComponent<PatrolController>();
    p->waypointCommand = PatrolController::WaypointCommand::GoThruRouteLoop;
    p->waypointGroup = &route->transform();
    p->idleTime = idleTime;
    p->pauseAtEachPointAndWait = goOnAtOnce;
    p->sendMessageAtWaypoint = "Ping";
    return p;
  }
  // Runs `seconds` frame by frame, collecting the stretches during which `paused` was up and
  // failing when the agent moved meanwhile.
  template <class Paused>
  std::vector<Stretch> Watch(const Agent& a, float seconds, Paused&& paused) {
    std::vector<Stretch> stretches;
    bool was = false;
    for (float t = 0; t < seconds; t += kStep) {
      Frames(1);
      const bool now = paused();
      if (now && !was) stretches.push_back({platform::Time::time, platform::Time::time});
      if (now) {
        stretches.back().to = platform::Time::time;
        EXPECT_EQ(a.move->speed, 0.0f) << "moving while paused at " << platform::Time::time;
      }
      was = now;
    }
    return stretches;
  }
  static int NearestNode(const Vector3& at) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(kNodes.size()); ++i)
      if (Vec3::Distance(at, kNodes[i]) < Vec3::Distance(at, kNodes[best])) best = i;
    return best;
  }
};

TEST_F(BrainWanderPatrolTest, AnAgentWalksItsPatrolWithIdlePausesAndTheWaypointMessage) {
  struct Row {
    const char* label;
    float idleTime;
    bool goOnAtOnce;
    bool waits;
  };
  const std::vector<Row> rows = {
      {"waits at each waypoint", 2.0f, false, true},
      {"goes on at once when told to", 2.0f, true, false},
      {"no wait time", 0.0f, false, false},
  };
  for (const Row& r : rows) {
    Agent a = MakeWalker(r.label, [](vandrel::AIActions& g) { g.wanderAndPatrol.doPatrol = true; });
    PatrolController* patrol = AddPatrol(a, MakeRoute(), r.idleTime, r.goOnAtOnce);
    std::vector<int> visits;
    a.probe->onPing = [&] {
      const Vector3 at = a.go->transform().position();
      visits.push_back(NearestNode(at));
      EXPECT_LE(Vec3::Distance(at, kNodes[visits.back()]), a.move->stopDistance + 1.0f) << r.label;
    };
    const std::vector<Stretch> waits = Watch(a, 30.0f, [&] { return patrol->pausedAtWaypoint; });
    a.probe->onPing = nullptr;
    a.go->SetActive(false);

    // A loop hands out its last waypoint twice, so the agent arrives there twice in a row.
    ASSERT_GE(visits.size(), 6u) << r.label;
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 6), std::vector<int>({0, 1, 2, 2, 0, 1})) << r.label;
    if (!r.waits) {
      EXPECT_TRUE(waits.empty()) << r.label;
      continue;
    }
    // One wait per arrival but perhaps the last, each as long as the idle time.
    EXPECT_GE(waits.size() + 1, visits.size()) << r.label;
    for (const Stretch& s : waits) {
      if (s.to >= platform::Time::time - kStep) continue;  // still waiting when the watch ended
      EXPECT_NEAR(s.to - s.from, r.idleTime, 0.05f) << r.label;
    }
  }
}

TEST_F(BrainWanderPatrolTest, AWanderingAgentWalksThenStandsByTurns) {
  struct Row {
    const char* label;
    float idleStartTime;
    float idleTime;
  };
  const std::vector<Row> rows = {{"walks 3 s, stands 2 s", 3.0f, 2.0f}, {"idleStartTime 0: never stands", 0.0f, 2.0f}};
  for (const Row& r : rows) {
    Agent a = MakeWalker(r.label, [](vandrel::AIActions& g) { g.wanderAndPatrol.doWander = true; });
    auto* wander = a.go->AddComponent<WanderController>();
    wander->idleStartTime = r.idleStartTime;
    wander->idleTime = r.idleTime;
    float travelled = 0;
    Vector3 last = kStart;
    std::vector<Stretch> stands;
    for (int second = 0; second < 20; ++second) {
      for (const Stretch& s : Watch(a, 1.0f, [&] { return wander->pausedAtWaypoint; })) {
        if (!stands.empty() && s.from - stands.back().to <= kStep * 1.5f) stands.back().to = s.to;
        else stands.push_back(s);
      }
      travelled += Vec3::Distance(a.go->transform().position(), last);
      last = a.go->transform().position();
      if (!wander->pausedAtWaypoint && second >= 3) {
        EXPECT_EQ(a.move->finalNavDest, wander->GetWanderDestination()) << r.label << " at " << second;
      }
    }
    a.go->SetActive(false);
    EXPECT_GT(travelled, 4.0f) << r.label;
    if (r.idleStartTime == 0.0f) {
      EXPECT_TRUE(stands.empty()) << r.label;
      continue;
    }
    ASSERT_GE(stands.size(), 3u) << r.label;
    for (size_t i = 0; i + 1 < stands.size(); ++i) {
      EXPECT_NEAR(stands[i].to - stands[i].from, r.idleTime, 0.05f) << r.label;
      // The next stand is scheduled by the first wander dispatch after the last one ended.
      const float walk = stands[i + 1].from - stands[i].to;
      EXPECT_GE(walk, r.idleStartTime - 0.05f) << r.label;
      EXPECT_LE(walk, r.idleStartTime + a.brain->updateInterval + 0.05f) << r.label;
    }
  }
}

// Switching a brain off cancels its idle timers; the agent must not stay paused once it is back, nor
// may a copy of a paused agent start paused (a copy of a template is enabled before its module cache
// has looked anything up).
TEST_F(BrainWanderPatrolTest, AnAgentBackFromAPauseCutShortDoesNotStall) {
  enum class Back { BrainOffAndOn, CopiedLive, CopiedFromTemplate };
  struct Row {
    const char* label;
    bool patrols;  // else wanders
    Back back;
  };
  const std::vector<Row> rows = {
      {"patrol, brain off and on", true, Back::BrainOffAndOn},
      {"wander, brain off and on", false, Back::BrainOffAndOn},
      {"patrol, paused agent copied", true, Back::CopiedLive},
      {"wander, paused agent copied", false, Back::CopiedLive},
      {"patrol, copied from a paused template", true, Back::CopiedFromTemplate},
      {"wander, copied from a paused template", false, Back::CopiedFromTemplate},
  };
  GameObject* route = MakeRoute();
  for (const Row& r : rows) {
    const auto decide = [&r](vandrel::AIActions& g) {
      g.wanderAndPatrol.doPatrol = r.patrols;
      g.wanderAndPatrol.doWander = !r.patrols;
    };
    const auto addModule = [&](GameObject& go) {
      if (r.patrols) {
        go.AddComponent<PatrolController>();
        PatrolController* p = go.GetComponent<PatrolController>();
        p->waypointCommand = PatrolController::WaypointCommand::GoThruRouteLoop;
        p->waypointGroup = &route->transform();
        p->idleTime = 3.0f;
        p->sendMessageAtWaypoint = "Ping";
      } else {
        go.AddComponent<WanderController>()->idleStartTime = 1.0f;
      }
    };
    const auto paused = [&r](GameObject* go) {
      return r.patrols ? go->GetComponent<PatrolController>()->pausedAtWaypoint
                       : go->GetComponent<WanderController>()->pausedAtWaypoint;
    };

    GameObject* agent = nullptr;
    if (r.back == Back::CopiedFromTemplate) {
      GameObject* templ = GameObject::CreateTemplate(r.label);
      vandrel::AgentBuilder b(*templ);
      b.At(kStart)
          .With<vandrel::MovementController>([](auto& m) { m.acceleration = 1.0f; })
          .With<vandrel::TargetController>([](auto& t) { t.useCustomTargetCode = true; })
          .With<braintest::MessageProbe>()
          .With<vandrel::Brain>([&](vandrel::Brain& brain) {
            brain.updateInterval = 0.5f;
            decide(brain.AddBlankAction());
          });
      addModule(*templ);
      if (r.patrols) templ->GetComponent<PatrolController>()->pausedAtWaypoint = true;
      else templ->GetComponent<WanderController>()->pausedAtWaypoint = true;
      agent = GameObject::Instantiate(*templ);
    } else {
      Agent a = MakeWalker(r.label, decide);
      addModule(*a.go);
      for (float t = 0; t < 15.0f && !paused(a.go); t += kStep) Frames(1);
      ASSERT_TRUE(paused(a.go)) << r.label;
      agent = a.go;
      if (r.back == Back::CopiedLive) {
        agent = GameObject::Instantiate(*a.go);
        a.go->SetActive(false);
      } else {
        a.brain->SetEnabled(false);
        Frames(1);
        a.brain->SetEnabled(true);
      }
    }
    EXPECT_FALSE(paused(agent)) << r.label;
    if (!r.patrols) { EXPECT_FALSE(agent->GetComponent<WanderController>()->idleLoopBegin) << r.label; }

    // It walks on, and its pauses come and go again.
    auto* probe = agent->GetComponent<braintest::MessageProbe>();
    const size_t pings = probe->pings.size();
    const Vector3 from = agent->transform().position();
    bool pausedAgain = false, resumedAfter = false;
    for (float t = 0; t < 15.0f; t += kStep) {
      Frames(1);
      pausedAgain = pausedAgain || paused(agent);
      resumedAfter = resumedAfter || (pausedAgain && !paused(agent));
    }
    EXPECT_TRUE(pausedAgain && resumedAfter) << r.label;
    if (r.patrols) {
      EXPECT_GT(probe->pings.size(), pings) << r.label;
    } else {
      EXPECT_GT(Vec3::Distance(agent->transform().position(), from), 1.0f) << r.label;
    }
    agent->SetActive(false);
  }
}

TEST_F(BrainWanderPatrolTest, WithoutAPointToGoToTheAgentStaysWhereItIs) {
  struct Row {
    const char* label;
    bool patrols;
  };
  const std::vector<Row> rows = {{"patrol whose route empties while it waits", true},
                                 {"wander around a custom object that is missing", false}};
  for (const Row& r : rows) {
    Agent a = MakeWalker(r.label, [&r](vandrel::AIActions& g) {
      g.wanderAndPatrol.doPatrol = r.patrols;
      g.wanderAndPatrol.doWander = !r.patrols;
    });
    if (r.patrols) {
      GameObject* route = MakeRoute();
      PatrolController* patrol = AddPatrol(a, route, 1.0f, false);
      for (float t = 0; t < 15.0f && !patrol->pausedAtWaypoint; t += kStep) Frames(1);
      ASSERT_TRUE(patrol->pausedAtWaypoint) << r.label;
      // Pushed off its waypoint while it waits, and its route taken away.
      a.go->transform().SetPosition(kStart + Vector3(0, 0, -8));
      while (route->transform().childCount() > 0)
        platform::DestroyImmediate(&route->transform().GetChild(0)->gameObject());
    } else {
      auto* wander = a.go->AddComponent<WanderController>();
      wander->wanderType = WanderController::WanderType::WanderFromCustomObject;
    }
    const Vector3 at = a.go->transform().position();
    Seconds(8.0f);
    EXPECT_LT(Vec3::Distance(a.go->transform().position(), at), 0.01f) << r.label;
    a.go->SetActive(false);
  }
}

}  // namespace
