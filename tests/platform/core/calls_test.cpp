#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;

class Caller : public platform::Behaviour {
 public:
  static inline int firedAnywhere = 0;  // outlives the callers, for calls on destroyed ones
  std::vector<std::string> fired;
  void BindCalls(platform::CallTable& t) override {
    t.Bind("A", &Caller::A);
    t.Bind("B", &Caller::B);
    t.Bind("CancelB", &Caller::CancelB);
    t.Bind("Reschedule", &Caller::Reschedule);
  }
  void A() {
    ++firedAnywhere;
    fired.push_back("A@" + std::to_string(platform::Time::frameCount));
  }
  void B() { fired.push_back("B@" + std::to_string(platform::Time::frameCount)); }
  void CancelB() {
    fired.push_back("CancelB");
    CancelInvoke("B");
  }
  void Reschedule() {
    fired.push_back("Reschedule");
    Invoke("A", 0.0f);
  }
};

class CallsTest : public testsupport::EngineTest {
 protected:
  Caller* c = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    c = Make("caller")->AddComponent<Caller>();
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& f : c->fired) n += f.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(CallsTest, CallsDueTogetherFireInSchedulingOrderAndSameNameCallsAllFire) {
  c->Invoke("B", 0.1f);
  c->Invoke("A", 0.1f);
  c->Invoke("A", 0.1f);
  Seconds(0.2f);
  ASSERT_EQ(c->fired.size(), 3u);
  EXPECT_EQ(c->fired[0].substr(0, 1), "B");
  EXPECT_EQ(c->fired[1].substr(0, 1), "A");
  EXPECT_EQ(c->fired[2].substr(0, 1), "A");
}

TEST_F(CallsTest, EarlierDueTimeFiresFirstWithinOneFrame) {
  c->Invoke("B", 0.05f);
  c->Invoke("A", 0.01f);
  Frames(1, 0.1f);
  EXPECT_EQ(c->fired, (std::vector<std::string>{"A@1", "B@1"}));
}

TEST_F(CallsTest, NothingFiresAtTimeScaleZero) {
  c->InvokeRepeating("A", 0.1f, 0.1f);
  platform::Time::timeScale = 0.0f;
  Seconds(1.0f);
  EXPECT_TRUE(c->fired.empty());
  platform::Time::timeScale = 1.0f;
  Seconds(0.25f);
  EXPECT_EQ(Count("A"), 2);
}

TEST_F(CallsTest, CancelByNameLeavesOthersAndIsInvokingFollows) {
  c->Invoke("A", 0.1f);
  c->InvokeRepeating("B", 0.1f, 0.1f);
  EXPECT_TRUE(c->IsInvoking("B"));
  c->CancelInvoke("B");
  EXPECT_FALSE(c->IsInvoking("B"));
  EXPECT_TRUE(c->IsInvoking("A"));
  Seconds(0.5f);
  EXPECT_EQ(Count("A"), 1);
  EXPECT_EQ(Count("B"), 0);
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(CallsTest, DelayZeroFiresNextFrameNeverInThePassThatScheduledIt) {
  Frames(1);
  c->Invoke("Reschedule", 0.0f);
  Frames(1);  // frame 2: Reschedule fires and schedules A with delay 0
  EXPECT_EQ(c->fired, (std::vector<std::string>{"Reschedule"}));
  Frames(1);
  EXPECT_EQ(c->fired, (std::vector<std::string>{"Reschedule", "A@3"}));
}

TEST_F(CallsTest, RateZeroIsRaisedToOneFixedStepWithOneWarning) {
  c->InvokeRepeating("A", 0.0f, 0.0f);
  EXPECT_EQ(LogCount("InvokeRepeating A"), 1);
  Frames(1, 0.1f);
  EXPECT_LE(Count("A"), 6);  // at most one per fixed step of the frame
  EXPECT_GE(Count("A"), 1);
}

TEST_F(CallsTest, ACallCancellingAnotherDueInTheSameFrameStopsIt) {
  c->Invoke("CancelB", 0.01f);
  c->Invoke("B", 0.02f);
  Frames(1, 0.1f);
  EXPECT_EQ(c->fired, (std::vector<std::string>{"CancelB"}));
}

TEST_F(CallsTest, CallsFireWhileDisabledOrInactiveButNotAfterDestroy) {
  c->Invoke("A", 0.1f);
  c->SetEnabled(false);
  c->gameObject().SetActive(false);
  Seconds(0.2f);
  EXPECT_EQ(Count("A"), 1);
  c->gameObject().SetActive(true);
  c->Invoke("A", 0.1f);
  const int before = Caller::firedAnywhere;
  platform::Destroy(&c->gameObject());
  Seconds(0.3f);
  EXPECT_EQ(Caller::firedAnywhere, before);
}

TEST_F(CallsTest, UnboundNameLogsAnErrorAndSchedulesNothing) {
  c->Invoke("Missing", 0.1f);
  EXPECT_TRUE(Logged("Missing"));
  EXPECT_FALSE(c->IsInvoking("Missing"));
}

}  // namespace

namespace {

class PausedCallsTest : public CallsTest {};

// Calls that would be due at once (delay 0 or less) wait for scaled time like every other call.
TEST_F(PausedCallsTest, ImmediateCallsWaitWhileTheTimeScaleIsZero) {
  platform::Time::timeScale = 0.0f;
  c->Invoke("A", 0.0f);
  c->Invoke("A", -1.0f);
  c->InvokeRepeating("B", 0.0f, 0.5f);
  Frames(5);
  EXPECT_TRUE(c->fired.empty());
  EXPECT_TRUE(c->IsInvoking("A"));
  platform::Time::timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(Count("A"), 2);
  EXPECT_EQ(Count("B"), 1);
}

// A repeating call due several times in one long frame takes its place among the other due calls.
TEST_F(PausedCallsTest, RepeatsDueInOneFrameInterleaveWithOtherCallsByDueTime) {
  c->InvokeRepeating("A", 0.02f, 0.02f);
  c->Invoke("B", 0.05f);
  Frames(1, 0.1f);
  EXPECT_EQ(c->fired, (std::vector<std::string>{"A@1", "A@1", "B@1", "A@1", "A@1", "A@1"}));
}

}  // namespace
