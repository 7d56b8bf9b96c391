/*
 * Runs CallBackupController in a live engine and judges it from outside, by backupCalled() and by
 * the "HELP" message an ally ends up holding. The controller first scans for allies and later
 * checks for trouble; the waits are chosen around those two moments, with the first check falling
 * between 1.4 and 1.6 seconds after activation. Callers are configured while inactive and
 * activated last, so that the first scan meets a finished scene. Loops over cases reset the engine
 * for each case, which ends the life of every object made in the previous one.
 */
#include "agents/brain/call_backup_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/agents/brain/backup_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using backuptest::Agent;
using backuptest::MakeAgent;
using vandrel::CallBackupController;

class CallBackupTest : public testsupport::EngineTest {
 protected:
  // A caller with awareness and health and a backup controller whose flag tests are off.
  Agent Caller(platform::Vector3 feet = {0, 0, 0}) {
    Agent a = MakeAgent("Caller", feet, "Blue", {.awareness = true, .health = true});
    backup = a.go->AddComponent<CallBackupController>();
    // Both flag tests are on by default. Turning them off leaves low health and being outnumbered
    // as the only reasons to call, and this caller is made without a brain to look flags up in.
    backup->testFlagActive = false;
    backup->testFlagNotActive = false;
    return a;
  }
  // An ally that only listens.
  Agent Listener(const std::string& name, platform::Vector3 feet) {
    Agent a = MakeAgent(name, feet, "Blue", {.signals = true});
    a.go->SetActive(true);
    return a;
  }
  // Lines the members up at the given x, 1.5 apart from z = -4. Six of them end at z = 3.5, so at
  // x = 5 the farthest stands about 6.4 from the origin.
  void Crowd(int count, const std::string& faction, float x) {
    for (int i = 0; i < count; ++i)
      MakeAgent(faction + std::to_string(i), {x, 0, static_cast<float>(i) * 1.5f - 4.0f}, faction, {})
          .go->SetActive(true);
  }
  // Set by Caller() only. Tests that build their own caller keep a local pointer and leave this
  // one null.
  CallBackupController* backup = nullptr;
};

TEST_F(CallBackupTest, LowHealthCallsAlliesInRangeWhoMoveToTheCallerOnTheirSignal) {
  testsupport::MakeFloor(60.0f);
  // Baked before the walking allies exist. The test stops here on failure, since the arrival check
  // at the end would then mean nothing.
  ASSERT_TRUE(testsupport::BakeNavMesh());
  const platform::Vector3 spot{3, 0, 3};  // away from the origin, which a receiver reads as "never set"
  Agent caller = Caller(spot);
  std::vector<Agent> allies;
  for (const platform::Vector3 feet : {platform::Vector3{9, 0, 3}, platform::Vector3{3, 0, -4}}) {
    Agent a = MakeAgent("Ally", feet, "Blue", {.brain = true, .signals = true, .movement = true, .targeting = true});
    vandrel::AIActions& g = a.brain->AddBlankAction();
    g.Name = "Answer";
    // Ties the action to the received signal, so the walk that follows is an answer to the call.
    g.signalConditions.checkSignalReceiver = true;
    g.signalConditions.thisSignal = "HELP";
    g.moveToActions.doMoveToSignal = true;
    a.brain->updateInterval = 0.5f;
    a.go->SetActive(true);
    allies.push_back(a);
  }
  Agent far = Listener("Far", {3, 0, 20});
  caller.go->SetActive(true);
  Seconds(1.0f);
  caller.health->health = caller.health->maxHealth * 0.35f;  // exactly at the threshold
  Seconds(1.0f);

  ASSERT_TRUE(backup->backupCalled());
  for (const Agent& a : allies) {
    EXPECT_EQ(a.signals->signalLocation, spot);
    EXPECT_EQ(a.signals->ReadMessage(), "HELP");
  }
  // This listener stands 17 away from the caller; the two allies stand 6 and 7 away.
  EXPECT_TRUE(far.signals->ReadMessage().empty()) << "beyond the distance nobody is called";

  Seconds(12.0f);
  for (const Agent& a : allies)
    EXPECT_LT(platform::Vec3::Distance(a.go->transform().position(), spot), 2.5f) << "allies came over";
}

TEST_F(CallBackupTest, OutnumberedAtTheRatioCallsAndBelowItDoesNot) {
  struct Case {
    int enemies;
    bool calls;
  };
  for (const Case c : {Case{6, true}, Case{5, false}}) {
    // Must come before Caller(), which then replaces the backup pointer left over from the
    // previous case.
    platform::Engine::Get().Reset();
    Agent caller = Caller();
    backup->testBelowHealth = false;
    Agent ally = Listener("Ally", {2, 0, 0});
    Crowd(c.enemies, "Red", 5.0f);
    caller.go->SetActive(true);
    Seconds(2.0f);
    EXPECT_EQ(backup->backupCalled(), c.calls) << c.enemies << " enemies, 1 ally";
    // Comparing two booleans checks both directions: the message has to be there with six enemies
    // and absent with five.
    EXPECT_EQ(ally.signals->ReadMessage() == "HELP", c.calls);
  }
}

TEST_F(CallBackupTest, AnAllyAtExactlyTheDistanceIsCalledAndOneBeyondIsNot) {
  Agent caller = Caller();
  // At 100 percent even an unhurt caller counts as low on health, so the first check calls without
  // any damage being dealt.
  backup->healthPercentage = 100.0f;
  Agent at = Listener("At", {10, 0, 0});
  Agent beyond = Listener("Beyond", {0, 0, 10.01f});
  caller.go->SetActive(true);
  Seconds(1.6f);
  EXPECT_EQ(at.signals->ReadMessage(), "HELP");
  EXPECT_TRUE(beyond.signals->ReadMessage().empty());
}

TEST_F(CallBackupTest, OnlyOnceCallsOneTimeAndTheNextTroubleEndsTheChecks) {
  Agent caller = Caller();
  backup->healthPercentage = 100.0f;
  backup->onlyOnce = true;
  Agent ally = Listener("Ally", {3, 0, 0});
  caller.go->SetActive(true);
  Seconds(1.6f);
  ASSERT_EQ(ally.signals->ReadMessage(), "HELP");
  ally.signals->Clear();
  // The caller is still at its threshold here, so the next check finds trouble again. It must send
  // nothing and also end the repeating check, which the IsInvoking line confirms.
  Seconds(1.5f);
  EXPECT_TRUE(ally.signals->ReadMessage().empty());
  EXPECT_FALSE(backup->IsInvoking("CheckBackup"));
  Seconds(3.0f);
  EXPECT_TRUE(ally.signals->ReadMessage().empty());
}

TEST_F(CallBackupTest, FlagTestsCallWhileOneIsActiveOrTheOtherIsNot) {
  struct Case {
    bool active;
    bool notActive;
    bool calls;
  };
  // Either condition is enough alone. With Hurt off and Armed on neither holds; turning Hurt on
  // calls, and so does turning Armed off.
  for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{false, false, true}}) {
    platform::Engine::Get().Reset();
    // A brain is all this caller gets, because the health and outnumbered tests are switched off
    // below. No ally exists either: backupCalled() reports the call even when nobody hears it.
    Agent caller = MakeAgent("Caller", {0, 0, 0}, "Blue", {.brain = true});
    caller.brain->flags = {{"Hurt", c.active}, {"Armed", c.notActive}};
    auto* b = caller.go->AddComponent<CallBackupController>();
    b->testBelowHealth = false;
    b->testOutnumbered = false;
    b->thisFlagActive = "Hurt";
    b->thisFlagNotActive = "Armed";
    caller.go->SetActive(true);
    Seconds(1.6f);
    EXPECT_EQ(b->backupCalled(), c.calls) << "Hurt " << c.active << ", Armed " << c.notActive;
  }
}

// The caller is unhurt and alone, so its health and outnumbered tests stay quiet and a call could
// only come from the flag tests.
TEST_F(CallBackupTest, EmptyFlagNamesAreNoTestAndCallNobody) {
  Agent caller = MakeAgent("Caller", {0, 0, 0}, "Blue", {.brain = true, .awareness = true, .health = true});
  auto* b = caller.go->AddComponent<CallBackupController>();  // the defaults: both flag tests on, no names
  caller.go->SetActive(true);
  Seconds(5.0f);
  EXPECT_FALSE(b->backupCalled());
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(LogCount("Call Backup Controller"), 0) << AllLogs();
  EXPECT_EQ(LogCount("Requested Flag name"), 0) << "no flag looked up by an empty name";
}

TEST_F(CallBackupTest, MissingModulesWarnAndDisableTheController) {
  struct Case {
    bool withCache;
    const char* missing;
  };
  // The first agent has a cache and health but no awareness; the second has none of them, and the
  // warning then names the brain as "pc.brain".
  for (const Case c : {Case{true, "Awareness"}, Case{false, "pc.brain"}}) {
    platform::Engine::Get().Reset();
    platform::GameObject* go = Make("Lonely");
    if (c.withCache) {
      go->AddComponent<vandrel::PerformanceCache>();
      go->AddComponent<vandrel::Health>();
    }
    auto* b = go->AddComponent<CallBackupController>();
    b->thisFlagActive = "Hurt";
    Seconds(4.0f);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(b->backupCalled());
    EXPECT_EQ(LogCount("Your agent (Lonely) does not have a " + std::string(c.missing) +
                       " component attached! Please add one."),
              1)
        << AllLogs();
  }
}

TEST_F(CallBackupTest, TheDeadCallNobodyAndDestroyedAlliesAreSkipped) {
  Agent caller = Caller();
  backup->healthPercentage = 100.0f;
  Agent gone = Listener("Gone", {2, 0, 0});
  Agent stays = Listener("Stays", {-2, 0, 0});
  caller.go->SetActive(true);
  Seconds(1.4f);  // scanned, not yet checked
  // Destroyed between the scan and the check, so the controller still has this ally from its scan
  // when it calls. The other ally must get the message all the same.
  platform::Object::DestroyImmediate(gone.go);
  Seconds(0.2f);
  EXPECT_EQ(stays.signals->ReadMessage(), "HELP");

  stays.signals->Clear();
  // Only the flag changes. Health stays full and still meets the 100 percent threshold, so the
  // silence comes from being dead.
  caller.health->alive = false;
  Seconds(3.0f);
  EXPECT_TRUE(stays.signals->ReadMessage().empty());
}

}  // namespace
