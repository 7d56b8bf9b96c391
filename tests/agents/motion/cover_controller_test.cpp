/*
 * Places walls, boxes and tagged spots around an agent and checks which point its cover module
 * answers with. The module collects the spots in its first frame, which the Agent helper runs, so
 * a spot has to exist before the helper is called. Walls are found by rays cast when the question
 * is asked and may be added later. Rows of a table share one scene, so each removes its own box or
 * spot and switches its agent off before the next begins.
 */
#include "agents/motion/cover_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "agents/core/agent_builder.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using vandrel::AgentBuilder;
using vandrel::CoverController;
using Mode = CoverController::CoverLocationMode;
using Size = CoverController::CoverSizePreference;
namespace Vec3 = platform::Vec3;

constexpr Vector3 kAgentFeet{10, 0, 10};  // away from the origin, which stands for "no cover"

class CoverControllerTest : public testsupport::EngineTest {
 protected:
  // An agent facing +z (right is +x) with a cover module configured by `configure`, after its first run.
  template <class Configure>
  CoverController* Agent(const std::string& name, Configure&& configure, Vector3 feet = kAgentFeet) {
    AgentBuilder b(name);
    CoverController* cover = nullptr;
    b.At(feet).With<CoverController>([&](CoverController& c) {
      cover = &c;
      configure(c);
    });
    b.Build();
    Frames(1);
    return cover;
  }
  GameObject* Spot(Vector3 position, const std::string& name = "Spot") {
    GameObject* spot = Make(name, position);
    spot->tag = "CoverSpot";
    return spot;
  }
};

// The agent's right side has a wall 5 units away, its left side one 8 units away.
TEST_F(CoverControllerTest, ModesPickTheNearerOfSpotAndWallOrOnlyTheirOwnKind) {
  // Walls are 0.5 thick around the given line, so the faces towards the agent lie at x = 15.25 -
  // 0.25 = 15 and x = 1.75 + 0.25 = 2, which is 5 and 8 units from x = 10.
  testsupport::MakeWall({15.25f, 0, 4}, {15.25f, 0, 16}, 3.0f, 0.5f, "Near wall");
  testsupport::MakeWall({1.75f, 0, 4}, {1.75f, 0, 16}, 3.0f, 0.5f, "Far wall");
  // The hit point is measured once by a separate agent, so the rows can compare with the very
  // value a ray returns, and the tie row can put its spot exactly there.
  const Vector3 wallHit =
      Agent("Probe", [](CoverController& c) { c.coverLocation = Mode::DynamicOnly; })->GetBestCoverSpot();
  ASSERT_NEAR(wallHit.x, 15.0f, 1e-3f);
  ASSERT_NEAR(wallHit.y, 0.6f, 1e-3f);
  ASSERT_NEAR(wallHit.z, 10.0f, 1e-3f);

  struct Row {
    const char* label;
    Mode mode;
    std::optional<Vector3> spot;  // the one tagged spot of the row, if any
    // The reach holds for spots and walls alike: 2.5 rules out both the spot 3 away and the wall 5
    // away.
    float proximity;
    bool expectSpot;  // else the wall, or nothing when `expectNone`
    bool expectNone = false;
  };
  const std::vector<Row> rows = {
      {"both: the wall 5 away beats a spot 6 away", Mode::DynamicAndManual, Vector3(10, 0, 16), 50, false},
      {"both: a spot 4 away beats the wall", Mode::DynamicAndManual, Vector3(10, 0, 14), 50, true},
      {"both: a tie goes to the spot", Mode::DynamicAndManual, wallHit, 50, true},
      {"both: no spot at all gives the wall", Mode::DynamicAndManual, std::nullopt, 50, false},
      {"both: spot and wall out of reach give none", Mode::DynamicAndManual, Vector3(10, 0, 13), 2.5f, false, true},
      {"rays only: the wall though a spot is nearer", Mode::DynamicOnly, Vector3(10, 0, 14), 50, false},
      {"spots only: the spot though the wall is nearer", Mode::ManualOnly, Vector3(10, 0, 16), 50, true},
      {"spots only: a spot out of reach is none", Mode::ManualOnly, Vector3(10, 0, 16), 5.5f, false, true},
  };
  for (const Row& r : rows) {
    GameObject* spot = r.spot ? Spot(*r.spot) : nullptr;
    CoverController* cover = Agent(r.label, [&r](CoverController& c) {
      c.coverLocation = r.mode;
      c.proximity = r.proximity;
    });
    const Vector3 answer = cover->GetBestCoverSpot();
    if (r.expectNone) {
      EXPECT_EQ(answer, Vec3::zero) << r.label;
    } else if (r.expectSpot) {
      EXPECT_EQ(answer, *r.spot) << r.label;
      EXPECT_EQ(cover->GetCurrentManualCoverTransform(), &spot->transform()) << r.label;
    } else {
      EXPECT_EQ(answer, wallHit) << r.label;
    }
    // Only a chosen spot lends the agent its facing.
    if (!r.expectSpot) { EXPECT_EQ(cover->GetCurrentManualCoverTransform(), nullptr) << r.label; }
    cover->gameObject().SetActive(false);
    // Removed at once, because the next row's agent is built right after and would otherwise
    // collect this spot as well.
    if (spot) GameObject::DestroyImmediate(spot);
  }
}

// The size preference sets the height of the rays, and a box is found only if it crosses that
// height. Deep analysis adds directions between the four axis rays.
TEST_F(CoverControllerTest, RayFanFollowsHeightAndDeepAnalysis) {
  struct Row {
    const char* label;
    Size size;
    bool deep;
    Vector3 center;  // of the one box in the scene
    Vector3 extent;
    bool found;
  };
  // Centre 0.15 and height 0.3 put the low wall between the floor and 0.3, so a ray has to run
  // below 0.3 to find it.
  const Vector3 lowWall{10, 0.15f, 14}, lowSize{4, 0.3f, 0.5f};
  const Vector3 highWall{10, 2.0f, 14}, highSize{4, 0.6f, 0.5f};  // from 1.7 to 2.3 above the floor
  // The post covers 12.5 to 13.5 in x and z, while the axis rays from (10, 10) stay at x = 10 or z
  // = 10. Its centre is 3 off in both, on the 45 degree line.
  const Vector3 diagonal{13, 1, 13}, post{1, 2, 1};               // missed by all four axis rays
  const std::vector<Row> rows = {
      {"medium passes over a low wall", Size::Medium, true, lowWall, lowSize, false},
      {"low finds a low wall", Size::Low, true, lowWall, lowSize, true},
      {"let-AI-decide passes under a high wall", Size::LetAIDecide, true, highWall, highSize, false},
      {"high finds a high wall", Size::High, true, highWall, highSize, true},
      {"deep analysis finds a post on the diagonal", Size::Medium, true, diagonal, post, true},
      {"without it the diagonal post is missed", Size::Medium, false, diagonal, post, false},
  };
  for (const Row& r : rows) {
    GameObject* box = testsupport::MakeBox(r.center, r.extent, "Cover");
    CoverController* cover = Agent(r.label, [&r](CoverController& c) {
      c.coverLocation = Mode::DynamicOnly;
      c.sizePreference = r.size;
      c.useDeepAnalysis = r.deep;
    });
    const Vector3 answer = cover->GetBestCoverSpot();
    if (r.found) {
      EXPECT_NE(answer, Vec3::zero) << r.label;
      EXPECT_NEAR(answer.y, cover->RayHeight(), 1e-3f) << r.label;
    } else {
      EXPECT_EQ(answer, Vec3::zero) << r.label;
    }
    cover->gameObject().SetActive(false);
    GameObject::DestroyImmediate(box);
  }
}

TEST_F(CoverControllerTest, TheAgentsOwnCollidersAreNoCover) {
  testsupport::CapsuleAgent body = testsupport::MakeCapsuleAgent("Soldier", kAgentFeet);
  GameObject* shield = testsupport::MakeBox(kAgentFeet + Vector3(0, 0.6f, 1.2f), {1.5f, 1.5f, 0.2f}, "Shield");
  // As a child the shield counts as part of the agent. It stands 1.2 in front, across the way of
  // the forward ray.
  shield->transform().SetParent(&body.object->transform());
  AgentBuilder(*body.object).With<CoverController>([](CoverController& c) { c.coverLocation = Mode::DynamicOnly; });
  Frames(1);
  CoverController* cover = body.object->GetComponent<CoverController>();
  EXPECT_EQ(cover->GetBestCoverSpot(), Vec3::zero);

  testsupport::MakeWall({6, 0, 15.25f}, {14, 0, 15.25f}, 3.0f, 0.5f, "Wall");
  // Ignoring the shield must not end the ray: it has to go on to the wall, whose near face is at
  // 15.25 - 0.25 = 15.
  const Vector3 answer = cover->GetBestCoverSpot();
  EXPECT_NEAR(answer.z, 15.0f, 1e-3f);  // the wall behind the shield
}

TEST_F(CoverControllerTest, ADestroyedSpotIsSkipped) {
  GameObject* nearSpot = Spot(kAgentFeet + Vector3(0, 0, 2), "Near");
  GameObject* farSpot = Spot(kAgentFeet + Vector3(0, 0, 7), "Far");
  CoverController* cover = Agent("Agent", [](CoverController& c) { c.coverLocation = Mode::ManualOnly; });
  ASSERT_EQ(cover->ManualSpots().size(), 2u);
  // Destroyed after it was collected, so the module still has the nearer spot on its list and must
  // pass over it.
  GameObject::DestroyImmediate(nearSpot);
  EXPECT_EQ(cover->GetBestCoverSpot(), farSpot->transform().position());
  EXPECT_EQ(cover->GetCurrentManualCoverTransform(), &farSpot->transform());
  GameObject::DestroyImmediate(farSpot);
  EXPECT_EQ(cover->GetBestCoverSpot(), Vec3::zero);
  // The transform of the previous answer must not linger once no spot is left.
  EXPECT_EQ(cover->GetCurrentManualCoverTransform(), nullptr);
}

TEST_F(CoverControllerTest, SpotsOnlyWithoutSpotsWarnsOnceAndAnswersNone) {
  // The wall is within reach of the rays, so an answer of none shows that this mode does not fall
  // back on them.
  testsupport::MakeWall({15.25f, 0, 4}, {15.25f, 0, 16});
  CoverController* cover = Agent("Lonely", [](CoverController& c) { c.coverLocation = Mode::ManualOnly; });
  const std::string warning =
      "No manual cover spots found, but you selected Manual cover points on your AI. Please insert manual cover "
      "spots tagged as 'CoverSpot'";
  EXPECT_EQ(LogCount("{Cover Controller} </b></color>" + warning), 1) << AllLogs();
  // The module switches itself off, yet it can still be asked and then answers with none.
  EXPECT_FALSE(cover->enabled());
  EXPECT_EQ(cover->GetBestCoverSpot(), Vec3::zero);
  // Spots tagged after the first run are not seen.
  Spot(kAgentFeet + Vector3(0, 0, 3));
  EXPECT_EQ(cover->GetBestCoverSpot(), Vec3::zero);
}

}  // namespace
