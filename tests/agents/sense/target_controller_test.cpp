/*
 * Checks which target TargetController picks, where it aims, and which attack flags it sets. Most
 * tests write the sight memory by hand and call PickTarget directly, so sight and timing stay out
 * of the result; others let time run to check the scheduled picks and the strategy flags. The
 * hunter is built inactive, so its settings are in place before it is first enabled. Two tables
 * feed parameterized suites, one for the choice among candidates and one for the limits of
 * distance and angle.
 */
#include "agents/sense/target_controller.h"
#include "agents/core/agent_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/core/performance_cache.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "platform/core/gizmos.h"
#include "tests/agents/sense/sense_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using sensetest::Body;
using sensetest::Box;
using vandrel::Awareness;
using vandrel::Health;
using vandrel::Identity;
using vandrel::TargetController;
using vandrel::TargetStrategy;

// One candidate of the sight memory. Absent parts are left off the object.
struct Candidate {
  const char* name;
  float distance;  // straight ahead of the hunter
  // A weight also brings the Identity: Place adds one, with faction Red, only when this is set, so
  // charClass has no effect without a weight.
  std::optional<float> weight = std::nullopt;
  const char* charClass = "Assault";
  std::optional<float> health = std::nullopt;
  float maxHealth = 100;
  bool alive = true;
};

// Holds the scene helpers and the state they share. Hunter sets awareness, which Remember writes
// through; Place queues health values, which SettleHealth applies. A test that uses them all calls
// Hunter, Place, one frame, SettleHealth, Remember and PickTarget, in that order.
class TargetControllerTest : public testsupport::EngineTest {
 protected:
  // The hunter stands at the origin facing +z, with a module cache, an awareness that lists no
  // enemy faction (so the memory holds only what a test puts there) and a target controller.
  TargetController* Hunter(const std::function<void(TargetController&)>& configure = {}, bool withAwareness = true,
                           const sensetest::WatcherSettings& sight = {}) {
    GameObject* go = Body("Hunter", {0, 0, 0}, "Blue");
    vandrel::AgentBuilder b(*go);
    b.AuthoredInactive();
    if (withAwareness) {
      b.With<Awareness>([&](Awareness& a) {
        // Kept so that tests can edit the sight memory. It stays null for a hunter without an
        // Awareness, and Remember must not be called then.
        awareness = &a;
        // Of the sight settings only the enemies are read; friends, withEye and configure have no
        // effect on a hunter.
        a.enemyFactions = sight.enemies;
        GameObject* eye = GameObject::Create("Hunter Eye");
        eye->transform().SetParent(&go->transform(), false);
        eye->transform().SetLocalPosition({0, sensetest::kEyeHeight, 0});
        a.scannerPosition = &eye->transform();
      });
    }
    b.With<TargetController>([&configure](TargetController& tc) {
      if (configure) configure(tc);
    });
    b.Build();
    return b.Get<TargetController>();
  }

  GameObject* Place(const Candidate& c) {
    GameObject* go = Body(c.name, {0, 0, c.distance}, c.weight ? "Red" : "");
    if (c.weight) {
      auto* id = go->GetComponent<Identity>();
      id->pieceValueWeight = *c.weight;
      id->charClass = c.charClass;
    }
    if (c.health) pendingHealth.emplace_back(go->AddComponent<Health>(), c);
    return go;
  }

  // Health values are set after the modules' first run, which takes the maximum from the health.
  void SettleHealth() {
    for (auto& [h, c] : pendingHealth) {
      h->health = *c.health;
      h->maxHealth = c.maxHealth;
      h->alive = c.alive;
    }
  }

  // A box target centred on its position, so a level ray meets its near face.
  static GameObject* Crate(const char* name, Vector3 centre, const char* faction) {
    // With a side of 1 the near face lies 0.5 before the centre: a crate at z = 10 is met at z =
    // 9.5.
    GameObject* go = Box(name, centre, {1, 1, 1});
    if (faction[0]) go->AddComponent<Identity>()->faction = faction;
    return go;
  }

  // The hunter's own capsule is off where a ray starts on its surface.
  static void WithoutOwnCollider(TargetController* tc) {
    tc->GetComponent<platform::CapsuleCollider>()->SetEnabled(false);
  }

  // Appends in argument order, which is the order of sighting that settles ties. It bypasses the
  // awareness scan, so the targets need not be visible.
  void Remember(std::initializer_list<GameObject*> objs) {
    for (GameObject* o : objs) awareness->lastSightedEnemyList.emplace_back(o);
  }

  Awareness* awareness = nullptr;
  std::vector<std::pair<Health*, Candidate>> pendingHealth;
};

struct StrategyCase {
  // Becomes part of the test name, where googletest accepts only letters, digits and underscores,
  // and no duplicates within the suite.
  const char* name;
  TargetStrategy strategy;
  std::vector<Candidate> candidates;
  const char* expected;  // empty: no target
};

class TargetStrategyTest : public TargetControllerTest, public testing::WithParamInterface<StrategyCase> {};

TEST_P(TargetStrategyTest, PicksFromTheSightMemory) {
  const StrategyCase& c = GetParam();
  TargetController* tc = Hunter([&](TargetController& t) {
    t.targetStrategy = c.strategy;
    t.targetThisClass = "Sniper";
  });
  std::vector<GameObject*> placed;
  for (const Candidate& cand : c.candidates) placed.push_back(Place(cand));
  // The frame gives Health its first run, which sets the maximum; the values of the row must come
  // after it or maxHealth would be lost.
  Frames(1);
  SettleHealth();
  for (GameObject* o : placed) Remember({o});
  tc->PickTarget();
  const std::string got = tc->currentTarget ? tc->currentTarget->name : "";
  EXPECT_EQ(got, c.expected);
}

const Candidate kPlain[] = {{"A", 5}, {"B", 3}, {"C", 3}};

// Ties go to the candidate sighted first: Heavy at 5 beats Heavy too at 3, since distance plays no
// part there. The highest weight must exceed -5 and the lowest must be under 5, so rows with only
// -6 and -5, or 5 and 7, give no target. The injury rows compare health as a share of the maximum:
// 40 of 50 is 80 percent, above 30 of 100, although 40 and 30 are closer as plain values. The
// least-health and least-injured rows pass over zero, and candidates without the module a strategy
// reads are skipped.
INSTANTIATE_TEST_SUITE_P(
    Strategies, TargetStrategyTest,
    testing::Values(
        StrategyCase{
            "NearestTieGoesToFirstSighted", TargetStrategy::TargetNearest, {kPlain[0], kPlain[1], kPlain[2]}, "B"},
        StrategyCase{"NearestSkipsTheDead",
                     TargetStrategy::TargetNearest,
                     {{"Dead", 2, std::nullopt, "", 0.0f, 100, false}, {"Alive", 4}},
                     "Alive"},
        StrategyCase{"NearestOfNone", TargetStrategy::TargetNearest, {}, ""},
        StrategyCase{
            "ClassNearestOfTheClass",
            TargetStrategy::TargetClass,
            {{"Close", 2, 0.5f, "Assault"}, {"Far", 6, 0.5f, "Sniper"}, {"Mid", 4, 0.5f, "Sniper"}, {"Anonymous", 1}},
            "Mid"},
        StrategyCase{"ClassIsCaseSensitive", TargetStrategy::TargetClass, {{"A", 2, 0.5f, "sniper"}}, ""},
        StrategyCase{"MostWeightTie",
                     TargetStrategy::TargetMostWeight,
                     {{"Low", 2, 0.5f}, {"Heavy", 5, 2.0f}, {"Heavy too", 3, 2.0f}, {"Anonymous", 1}},
                     "Heavy"},
        StrategyCase{
            "MostWeightNeverTakesMinusFive", TargetStrategy::TargetMostWeight, {{"A", 2, -6.0f}, {"B", 3, -5.0f}}, ""},
        StrategyCase{"LeastWeightTie",
                     TargetStrategy::TargetLeastWeight,
                     {{"High", 2, 1.0f}, {"Light", 5, -1.0f}, {"Light too", 3, -1.0f}},
                     "Light"},
        StrategyCase{
            "LeastWeightNeverTakesFive", TargetStrategy::TargetLeastWeight, {{"A", 2, 5.0f}, {"B", 3, 7.0f}}, ""},
        StrategyCase{"MostHealth",
                     TargetStrategy::TargetMostHealth,
                     {{"Weak", 2, std::nullopt, "", 50.0f},
                      {"Strong", 5, std::nullopt, "", 80.0f},
                      {"Strong too", 3, std::nullopt, "", 80.0f},
                      {"No health", 1}},
                     "Strong"},
        StrategyCase{"MostHealthNeedsAHealthModule", TargetStrategy::TargetMostHealth, {kPlain[0], kPlain[1]}, ""},
        StrategyCase{"LeastHealthSkipsZero",
                     TargetStrategy::TargetLeastHealth,
                     {{"Zero", 2, std::nullopt, "", 0.0f},
                      {"Forty", 5, std::nullopt, "", 40.0f},
                      {"Sixty", 3, std::nullopt, "", 60.0f}},
                     "Forty"},
        StrategyCase{"MostInjuredTakesTheHighestPercentage",
                     TargetStrategy::TargetMostInjured,
                     {{"Thirty", 2, std::nullopt, "", 30.0f, 100}, {"Eighty", 5, std::nullopt, "", 40.0f, 50}},
                     "Eighty"},
        StrategyCase{"LeastInjuredTakesTheLowestPercentage",
                     TargetStrategy::TargetLeastInjured,
                     {{"Empty", 1, std::nullopt, "", 0.0f, 100},
                      {"Eighty", 2, std::nullopt, "", 40.0f, 50},
                      {"Thirty", 5, std::nullopt, "", 30.0f, 100}},
                     "Thirty"}),
    [](const testing::TestParamInfo<StrategyCase>& i) { return std::string(i.param.name); });

struct FlagCase {
  const char* name;
  Vector3 at;
  float fireAngle;
  bool melee;
  bool ranged;
  bool expectMelee;
  bool expectRanged;
};

class TargetFlagTest : public TargetControllerTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(TargetFlagTest, AbilityFlagsFollowDistanceAndAngle) {
  const FlagCase& c = GetParam();
  TargetController* tc = Hunter([&](TargetController& t) {
    t.fireAngle = c.fireAngle;
    t.enableMeleeCombat = c.melee;
    t.enableRangedCombat = c.ranged;
  });
  GameObject* target = Body("Target", c.at, "Red");
  Frames(1);
  Remember({target});
  tc->PickTarget();
  // A target out of reach is still held as the current target; only the two flags depend on range
  // and angle.
  ASSERT_EQ(tc->currentTarget.get(), target);
  EXPECT_EQ(tc->currentTargetPoint, c.at);
  EXPECT_FLOAT_EQ(tc->distanceToTarget, platform::Vec3::Magnitude(c.at));
  EXPECT_EQ(tc->canMeleeAttack, c.expectMelee);
  EXPECT_EQ(tc->canRangedAttack, c.expectRanged);
}

// The ranges are the defaults: melee ends at 2 and shooting at 30, both inclusive. fireAngle
// limits the deviation to either side of the forward axis, so a target at (10, 0, 0) deviates by
// 90 degrees and is admitted at 90, while one straight behind deviates by 180 and needs 180. The
// angle also gates melee, as the target at z = -1.5 shows. Melee range suppresses shooting only
// while melee is enabled: at 1.5 with melee off, the ranged flag is set.
INSTANTIATE_TEST_SUITE_P(
    Flags, TargetFlagTest,
    testing::Values(FlagCase{"MeleeWinsInsideMeleeRange", {0, 0, 1.5f}, 180, true, true, true, false},
                    FlagCase{"MeleeRangeIsInclusive", {0, 0, 2}, 180, true, true, true, false},
                    FlagCase{"RangedBeyondMelee", {0, 0, 10}, 180, true, true, false, true},
                    FlagCase{"ShootRangeIsInclusive", {0, 0, 30}, 180, true, true, false, true},
                    FlagCase{"OutOfEveryRange", {0, 0, 31}, 180, true, true, false, false},
                    FlagCase{"BehindOutsideTheAngle", {0, 0, -10}, 90, true, true, false, false},
                    FlagCase{"CloseBehindOutsideTheAngle", {0, 0, -1.5f}, 90, true, true, false, false},
                    FlagCase{"BesideOnTheAngle", {10, 0, 0}, 90, true, true, false, true},
                    FlagCase{"DefaultAngleAdmitsBehind", {0, 0, -10}, 180, true, true, false, true},
                    FlagCase{"CloseWithoutMeleeShoots", {0, 0, 1.5f}, 180, false, true, false, true},
                    FlagCase{"CloseWithoutRanged", {0, 0, 1.5f}, 180, true, false, true, false},
                    FlagCase{"NothingEnabled", {0, 0, 1.5f}, 180, false, false, false, false}),
    [](const testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

TEST_F(TargetControllerTest, EmptyMemoryClearsTheTargetAndFlagsButKeepsTheDistance) {
  TargetController* tc = Hunter([](TargetController& t) { t.enableRangedCombat = true; });
  GameObject* target = Body("Target", {0, 0, 10}, "Red");
  Frames(1);
  Remember({target});
  tc->PickTarget();
  ASSERT_TRUE(tc->canRangedAttack);
  awareness->lastSightedEnemyList.clear();
  tc->PickTarget();
  EXPECT_FALSE(tc->currentTarget);
  EXPECT_FALSE(tc->canRangedAttack);
  EXPECT_FALSE(tc->canMeleeAttack);
  // The distance is left over from the last target, so it means something only while currentTarget
  // is set.
  EXPECT_FLOAT_EQ(tc->distanceToTarget, 10.0f);
}

TEST_F(TargetControllerTest, DestroyedEntriesOfTheMemoryAreSkipped) {
  TargetController* tc = Hunter();
  GameObject* gone = Body("Gone", {0, 0, 2}, "Red");
  GameObject* here = Body("Here", {0, 0, 6}, "Red");
  Frames(1);
  Remember({gone, here});
  // The memory still has an entry for the destroyed object. Gone was the nearer at 2, so a pick
  // that did not skip it would not reach Here at 6.
  platform::DestroyImmediate(gone);
  tc->PickTarget();
  EXPECT_EQ(tc->currentTarget.get(), here);
}

TEST_F(TargetControllerTest, HeldTargetKeepsItsAimPointFresh) {
  TargetController* tc = Hunter([](TargetController& t) {
    // With release off, a pick keeps the current target and only refreshes its aim point, distance
    // and flags.
    t.releaseTargetWhenOutOfRange = false;
    t.enableMeleeCombat = true;
    t.enableRangedCombat = true;
  });
  GameObject* held = Body("Held", {0, 0, 10}, "Red");
  GameObject* nearer = Body("Nearer", {0, 0, 3}, "Red");
  Frames(1);
  Remember({held});
  tc->PickTarget();
  ASSERT_EQ(tc->currentTarget.get(), held);
  Remember({nearer});
  // The move from 10 to 1.5 crosses the melee range, so this one pick has to swap the ranged flag
  // for the melee flag.
  held->transform().SetPosition({0, 0, 1.5f});
  tc->PickTarget();
  EXPECT_EQ(tc->currentTarget.get(), held);  // not re-chosen while release is off
  EXPECT_EQ(tc->currentTargetPoint, Vector3(0, 0, 1.5f));
  EXPECT_FLOAT_EQ(tc->distanceToTarget, 1.5f);
  EXPECT_TRUE(tc->canMeleeAttack);
  EXPECT_FALSE(tc->canRangedAttack);
}

TEST_F(TargetControllerTest, HeldTargetThatDiesIsDroppedThenReplaced) {
  TargetController* tc = Hunter([](TargetController& t) {
    t.releaseTargetWhenOutOfRange = false;
    t.enableRangedCombat = true;
  });
  GameObject* held = Body("Held", {0, 0, 3}, "Red");
  auto* heldHealth = held->AddComponent<Health>();
  GameObject* other = Body("Other", {0, 0, 8}, "Red");
  Frames(1);
  Remember({held, other});
  tc->PickTarget();
  ASSERT_EQ(tc->currentTarget.get(), held);
  heldHealth->alive = false;
  // The pick that finds the target dead only drops it and clears the flags. A new choice waits for
  // the next pick, so callers see one pass without a target.
  tc->PickTarget();
  EXPECT_FALSE(tc->currentTarget);
  EXPECT_FALSE(tc->canRangedAttack);
  tc->PickTarget();
  EXPECT_EQ(tc->currentTarget.get(), other);
}

TEST_F(TargetControllerTest, CustomTargetThatDiesFallsBackToTheNearest) {
  TargetController* tc = Hunter([](TargetController& t) { t.targetStrategy = TargetStrategy::TargetMostHealth; });
  GameObject* boss = Body("Boss", {0, 0, 20}, "Red");
  auto* bossHealth = boss->AddComponent<Health>();
  GameObject* near = Body("Near", {0, 0, 4}, "Red");
  GameObject* far = Body("Far", {0, 0, 9}, "Red");
  Frames(1);
  Remember({far, near});
  tc->SetCustomTarget(boss);
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetCustomObject);
  tc->PickTarget();
  EXPECT_EQ(tc->currentTarget.get(), boss);  // chosen although it was never sighted
  bossHealth->alive = false;
  tc->PickTarget();
  EXPECT_FALSE(tc->currentTarget);
  // The fallback is TargetNearest, not the TargetMostHealth that was configured. Near at 4 then
  // beats Far at 9, though Far was remembered first.
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetNearest);
  tc->PickTarget();
  EXPECT_EQ(tc->currentTarget.get(), near);
}

TEST_F(TargetControllerTest, CustomTargetsRememberTheStrategyBeforeTheFirst) {
  TargetController* tc = Hunter([](TargetController& t) { t.targetStrategy = TargetStrategy::TargetLeastWeight; });
  Frames(1);
  GameObject* a = Body("A", {0, 0, 4}, "Red");
  GameObject* b = Body("B", {0, 0, 5}, "Red");
  tc->SetCustomTarget(a);
  // By this call the strategy is already TargetCustomObject. Saving it again would make the reset
  // return to the custom target instead of TargetLeastWeight.
  tc->SetCustomTarget(b);
  EXPECT_EQ(tc->targetThisObject.get(), b);
  tc->ResetTargetStrategyToOriginal();
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetLeastWeight);
}

TEST_F(TargetControllerTest, ReleaseSettingIsRestoredToTheAuthoredValue) {
  TargetController* tc = Hunter();
  Seconds(2.1f);
  tc->releaseTargetWhenOutOfRange = false;  // as the brain does while it circles a target
  tc->SetEnabled(false);
  tc->SetEnabled(true);
  Seconds(2.1f);  // a second delayed start must not take the changed value as the authored one
  tc->ResetSettingReleaseTargetOutOfRange();
  EXPECT_TRUE(tc->releaseTargetWhenOutOfRange);
}

TEST_F(TargetControllerTest, PicksRunAtTheAwarenessIntervalAfterTheDelayedStart) {
  // Here the awareness lists Red as an enemy, so its own scan fills the memory and Remember is not
  // used.
  TargetController* tc = Hunter([](TargetController& t) { t.enableRangedCombat = true; }, true, {{"Red"}, {}});
  GameObject* red = Body("Red", {0, 0, 12}, "Red");
  Seconds(2.4f);
  EXPECT_FALSE(tc->currentTarget);
  EXPECT_TRUE(tc->IsInvoking("PickTarget"));
  Seconds(0.2f);  // first pick at 2 s + 0.5 s
  EXPECT_EQ(tc->currentTarget.get(), red);
  EXPECT_TRUE(tc->canRangedAttack);
  tc->SetEnabled(false);
  EXPECT_FALSE(tc->IsInvoking("PickTarget"));
}

TEST_F(TargetControllerTest, WithoutAwarenessItWarnsAndDoesNotPick) {
  TargetController* tc = Hunter({}, false);
  Seconds(2.1f);
  EXPECT_EQ(LogCount("{WARNING}{Target Controller} </b></color>Your AI needs an 'AWARENESS' component! :: Hunter"), 1)
      << AllLogs();
  EXPECT_FALSE(tc->IsInvoking("PickTarget"));
}

TEST_F(TargetControllerTest, CustomTargetCodeSchedulesNoPicks) {
  TargetController* tc = Hunter([](TargetController& t) { t.useCustomTargetCode = true; });
  // The check comes after the delayed start at 2 s, because no pick is scheduled before then and
  // an earlier check would prove nothing.
  Seconds(2.1f);
  EXPECT_FALSE(tc->IsInvoking("PickTarget"));
  EXPECT_FALSE(Logged("AWARENESS"));
}

TEST_F(TargetControllerTest, StrategyFlagsWithoutABrainWarnOnceAndAreNotChecked) {
  // One filled flag name is enough to ask for the flag checks, which need a Brain. Its absence
  // stops only those checks; picks are still scheduled.
  TargetController* tc = Hunter([](TargetController& t) { t.activateStrategyOnFlag.flagTargetMostHealth = "Hurt"; });
  Seconds(3.0f);
  EXPECT_EQ(LogCount("{Target Controller}"), 1) << AllLogs();
  EXPECT_TRUE(Logged("BRAIN"));
  EXPECT_FALSE(tc->IsInvoking("CheckStrategyFlags"));
  EXPECT_TRUE(tc->IsInvoking("PickTarget"));
}

TEST_F(TargetControllerTest, StrategyFlagsSwitchToTheFirstActiveAndNeverRevertByThemselves) {
  vandrel::Brain* brain = nullptr;
  TargetController* tc = Hunter([&](TargetController& t) {
    brain = t.gameObject().AddComponent<vandrel::Brain>();
    brain->flags = {{"Hurt", false}, {"Close", false}};
    t.targetStrategy = TargetStrategy::TargetLeastWeight;
    t.activateStrategyOnFlag.flagTargetNearest = "Close";
    t.activateStrategyOnFlag.flagTargetMostHealth = "Hurt";
    // A name the Brain does not hold counts as inactive and does not stop the checks of the
    // others.
    t.activateStrategyOnFlag.flagTargetClass = "NoSuchFlag";
  });
  Seconds(2.6f);
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetLeastWeight);
  brain->flags[0].Active = true;
  Seconds(0.5f);
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetMostHealth);
  // Hurt is on already and comes first in the Brain's list, yet Close wins: precedence follows the
  // strategies, not the order of the flags or the time they were set.
  brain->flags[1].Active = true;  // both on: the earlier strategy wins
  Seconds(0.5f);
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetNearest);
  brain->flags[0].Active = false;
  brain->flags[1].Active = false;
  // With both off no flag selects a strategy, and the last one stays in force rather than the
  // configured TargetLeastWeight.
  Seconds(0.5f);
  EXPECT_EQ(tc->targetStrategy, TargetStrategy::TargetNearest);
}

TEST_F(TargetControllerTest, EdgeAimPointIsWhereTheEyeRayMeetsTheTarget) {
  TargetController* tc =
      Hunter([](TargetController& t) { t.targetPositionMode = TargetController::TargetPositionMode::EdgePosition; });
  GameObject* target = Crate("Target", {2, sensetest::kEyeHeight, 10}, "Red");
  Frames(1);
  Remember({target});
  tc->PickTarget();
  ASSERT_EQ(tc->currentTarget.get(), target);
  // On the near face, on the line from the eye to the centre.
  EXPECT_NEAR(tc->currentTargetPoint.z, 9.5f, 0.02f);
  // The eye is at x = 0 and the centre at x = 2, 10 units ahead, so at the face x = 2 * 9.5 / 10 =
  // 1.9. Eye and centre are level, which keeps y. The distance comes to about 9.82 from the feet,
  // where the eye would give 9.69.
  EXPECT_NEAR(tc->currentTargetPoint.x, 1.9f, 0.02f);
  EXPECT_NEAR(tc->currentTargetPoint.y, sensetest::kEyeHeight, 0.02f);
  // The distance is measured from the agent's position to that point.
  EXPECT_NEAR(tc->distanceToTarget, platform::Vec3::Magnitude(tc->currentTargetPoint), 1e-4f);
}

TEST_F(TargetControllerTest, EdgeAimWithoutAwarenessStartsAtTheAgentAndWalksPastObstacles) {
  TargetController* tc = Hunter(
      [](TargetController& t) {
        t.targetPositionMode = TargetController::TargetPositionMode::EdgePosition;
        // With release off, the target assigned by hand below is kept, and the pick only works out
        // its aim point.
        t.releaseTargetWhenOutOfRange = false;
      },
      false);
  WithoutOwnCollider(tc);
  GameObject* target = Crate("Target", {0, 0, 10}, "Red");
  // The obstacle spans z 4.5 to 5.5 and blocks the straight ray from the origin, so a single ray
  // could not reach the target.
  Crate("Obstacle", {0, 0, 5}, "");
  Frames(1);
  tc->currentTarget = target;  // set by script: no awareness, no scanner
  tc->PickTarget();
  ASSERT_EQ(tc->currentTarget.get(), target);
  // The second ray starts inside the obstacle, at its centre, and reaches the target's near face.
  EXPECT_NEAR(tc->currentTargetPoint.z, 9.5f, 0.02f);
  EXPECT_NEAR(tc->currentTargetPoint.y, 0.0f, 0.02f);
}

TEST_F(TargetControllerTest, EdgeAimFallsBackToThePositionWhenNothingIsReached) {
  TargetController* tc = Hunter(
      [](TargetController& t) {
        t.targetPositionMode = TargetController::TargetPositionMode::EdgePosition;
        t.releaseTargetWhenOutOfRange = false;
      },
      false);
  WithoutOwnCollider(tc);
  GameObject* ghost = GameObject::Create("Ghost");  // no collider: no ray can meet it
  ghost->transform().SetPosition({0, 0, 10});
  Frames(1);
  tc->currentTarget = ghost;
  tc->PickTarget();
  // With no hit to use, the aim point is the target's own position, compared exactly and without a
  // tolerance.
  EXPECT_EQ(tc->currentTargetPoint, Vector3(0, 0, 10));
}

TEST_F(TargetControllerTest, GuidesShowOnlyTheEnabledNonZeroRanges) {
  struct Case {
    bool melee;
    float meleeRange;
    bool ranged;
    float shootRange;
    std::vector<float> radii;
  };
  // Radii are compared in order, melee before shooting. A range of 0 is left out even when its
  // mode is enabled, so the fourth row, with melee off and a shoot range of 0, draws nothing.
  const Case cases[] = {{false, 2, false, 30, {}},
                        {true, 2, true, 30, {2, 30}},
                        {true, 0, true, 30, {30}},
                        {false, 2, true, 0, {}},
                        {true, 3, false, 30, {3}}};
  TargetController* tc = Hunter();
  tc->transform().SetPosition({1, 2, 3});
  platform::Gizmos::SetRecording(true);
  for (const Case& c : cases) {
    tc->enableMeleeCombat = c.melee;
    tc->meleeRange = c.meleeRange;
    tc->enableRangedCombat = c.ranged;
    tc->shootRange = c.shootRange;
    // Each row compares the whole recorded list, so shapes drawn for the previous row must be
    // gone.
    platform::Gizmos::Clear();
    tc->OnDrawGizmosSelected();
    std::vector<float> radii;
    for (const platform::GizmoShape& g : platform::Gizmos::Recorded()) {
      EXPECT_EQ(g.kind, "wiresphere");
      EXPECT_EQ(g.a, Vector3(1, 2, 3));
      EXPECT_EQ(g.color, platform::Color::red());
      radii.push_back(g.radius);
    }
    EXPECT_EQ(radii, c.radii);
  }
  platform::Gizmos::SetRecording(false);
}

}  // namespace
