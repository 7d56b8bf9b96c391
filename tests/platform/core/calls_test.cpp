#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

namespace {

// Timers that could never advance are made usable, each with a warning saying what was done: they
// fire at most once per fixed step.
TEST_F(CallsTest, BadTimerValuesAreMadeUsableWithAWarningSayingWhatWasDone) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float kNaN = std::nanf("");
  struct Case {
    float delay;
    float rate;
    const char* warning;
    bool once = false;  // a one-shot Invoke of `delay`
  };
  const Case cases[] = {
      {0.0f, -kInf, "InvokeRepeating A: a repeat rate of -inf is raised to one fixed step (0.02 s)"},
      {0.0f, 1e-45f, "InvokeRepeating A: a repeat rate of 1.4013e-45 is raised to one fixed step (0.02 s)"},
      {0.0f, kNaN, "InvokeRepeating A: a repeat rate of nan is raised to one fixed step (0.02 s)"},
      {0.0f, kInf, "InvokeRepeating A: a repeat rate of inf is raised to one fixed step (0.02 s)"},
      {0.0f, 0.001f, "InvokeRepeating A: a repeat rate of 0.001 is raised to one fixed step (0.02 s)"},
      {kNaN, 0.5f, "InvokeRepeating A: a delay of nan is not a finite number of 0 or more; treated as none"},
      {kInf, 0.5f, "InvokeRepeating A: a delay of inf is not a finite number of 0 or more; treated as none"},
      {-3.0f, 0.5f, "InvokeRepeating A: a delay of -3 is not a finite number of 0 or more; treated as none"},
      {-kInf, 0.0f, "Invoke A: a delay of -inf is not a finite number of 0 or more; treated as none", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.warning);
    c->CancelInvoke();
    c->fired.clear();
    platform::Debug::ClearLines();
    if (k.once) c->Invoke("A", k.delay);
    else c->InvokeRepeating("A", k.delay, k.rate);
    EXPECT_EQ(LogCount(k.warning), 1) << AllLogs();
    Frames(3, 0.1f);
    EXPECT_LE(Count("A"), 3 * 5 + 1);  // once per fixed step, and the first one due at once
    EXPECT_GE(Count("A"), 1);
    if (k.once) { EXPECT_EQ(Count("A"), 1); }
  }
}

// A behaviour with many pending calls of its own still schedules and cancels them all correctly.
TEST_F(CallsTest, ManyPendingCallsOfOneBehaviourAllFireOrCancel) {
  for (int i = 0; i < 2000; ++i) c->Invoke(i % 2 ? "A" : "B", 0.01f * static_cast<float>(i % 50));
  c->CancelInvoke("B");
  Seconds(1.0f);
  EXPECT_EQ(Count("A"), 1000);
  EXPECT_EQ(Count("B"), 0);
  EXPECT_FALSE(c->IsInvoking());
}

// Spent entries are reused for later calls: a reused entry starts as a fresh call, and the caller
// that let go of it neither fires again nor sees it as pending.
TEST_F(CallsTest, CallsScheduledAfterOthersWereSpentStartFresh) {
  for (int round = 0; round < 3; ++round) {
    c->InvokeRepeating("A", 0.0f, 0.1f);
    c->Invoke("B", 0.04f);
    Seconds(0.2f);
    c->CancelInvoke();
  }
  Seconds(0.1f);
  const size_t firedBefore = c->fired.size();
  Caller* d = Make("second")->AddComponent<Caller>();
  d->Invoke("B", 0.1f);
  d->Invoke("B", 0.1f);
  d->InvokeRepeating("A", 0.05f, 0.1f);
  EXPECT_TRUE(d->IsInvoking("B"));
  EXPECT_FALSE(c->IsInvoking());
  Seconds(0.29f);
  EXPECT_EQ(c->fired.size(), firedBefore);
  int a = 0, b = 0;
  for (auto& f : d->fired) (f[0] == 'A' ? a : b) += 1;
  EXPECT_EQ(b, 2);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(d->IsInvoking("B"));
  EXPECT_TRUE(d->IsInvoking("A"));
}

}  // namespace
