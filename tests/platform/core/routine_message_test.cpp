/*
 * Tests routines, messages sent by name, scene changes and names that call themselves again, using
 * small behaviours that record what ran. A test builds objects through the fixture, starts a
 * routine or sends a message, moves the engine on with Frames or Seconds, and then reads the
 * recorded steps or counters. Messages find their method through BindCalls, which ties a text name
 * to a member function. Since waits end only as frames run, the amount of time given before each
 * check decides which steps it may see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;

// Serves the routine and the message tests alike: steps shows how far Sequence got, while received
// and text keep what the messages brought.
class Waiter : public platform::Behaviour {
 public:
  std::vector<std::string> steps;
  float received = 0.0f;
  std::string text;

  // Passes three kinds of wait in a fixed order, so the length of steps alone tells which wait is
  // holding it: 1 means the timed wait, 2 the next frame, 3 the end of the frame.
  platform::Routine Sequence() {
    steps.push_back("begin");
    co_await platform::WaitForSeconds(0.5f);
    steps.push_back("after 0.5");
    co_await platform::NextFrame{};
    steps.push_back("next frame");
    co_await platform::WaitForEndOfFrame{};
    steps.push_back("end of frame");
  }
  void BindCalls(platform::CallTable& t) override {
    t.Bind("Hit", &Waiter::Hit);
    t.Bind("Say", &Waiter::Say);
  }
  // Adds instead of assigning, so a message of 5 delivered twice would show as 10.
  void Hit(float amount) { received += amount; }
  void Say(std::string s) { text = std::move(s); }
};

class RoutineTest : public testsupport::EngineTest {};

TEST_F(RoutineTest, RoutineRunsToItsFirstWaitThenResumesOnScaledTime) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Sequence());
  // No frame has run yet: StartCoroutine itself carries the body up to its first wait.
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
  Seconds(0.4f);
  EXPECT_EQ(w->steps.size(), 1u);
  // 0.4 + 0.12 = 0.52 just passes the 0.5 wait. The margin has to stay small, because one more
  // frame after the wait ends would already add further steps and break the count of 2.
  Seconds(0.12f);
  EXPECT_EQ(w->steps.size(), 2u);
  // The end-of-frame wait ends in the same frame that the next-frame wait does, so a single frame
  // takes the count from 2 to 4.
  Frames(1);
  EXPECT_EQ(w->steps.size(), 4u);
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsDeactivatedNotWhenDisabled) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Sequence());
  w->SetEnabled(false);
  Seconds(0.6f);
  // A lower bound, since 0.6 seconds may leave room for the steps after the timed wait as well.
  EXPECT_GE(w->steps.size(), 2u);

  auto* v = Make("v")->AddComponent<Waiter>();
  v->StartCoroutine(v->Sequence());
  // Deactivating ends the routine for good. Activating the object again does not revive it, so a
  // full second later only the first step is there.
  v->gameObject().SetActive(false);
  v->gameObject().SetActive(true);
  Seconds(1.0f);
  EXPECT_EQ(v->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  GameObject* go = Make("w");
  auto* w = go->AddComponent<Waiter>();
  go->SetActive(false);
  // Calling Sequence only creates the routine; its body is first entered by StartCoroutine. A
  // refused start therefore leaves steps empty, without even "begin".
  EXPECT_FALSE(w->StartCoroutine(w->Sequence()));
  EXPECT_TRUE(w->steps.empty());
  EXPECT_TRUE(Logged("Coroutine couldn't be started"));
}

TEST_F(RoutineTest, WaitsDoNotPassAtTimeScaleZero) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Sequence());
  platform::Time::timeScale = 0.0f;
  // Seconds still runs its frames at scale 0, but the wait counts scaled time, which stands still.
  Seconds(2.0f);
  EXPECT_EQ(w->steps.size(), 1u);
}

class Yielder : public platform::Behaviour {
 public:
  int passes = 0;
  platform::Routine Loop() {
    // The loop has no exit and relies on the wait to suspend it. If a wait of zero length went
    // straight on, StartCoroutine would never return.
    for (;;) {
      co_await platform::WaitForSeconds(0.0f);
      ++passes;
    }
  }
};

// A scaled wait of no length stands still with scaled time too.
TEST_F(RoutineTest, EvenAZeroScaledWaitHoldsAtTimeScaleZero) {
  auto* y = Make("y")->AddComponent<Yielder>();
  platform::Time::timeScale = 0.0f;
  y->StartCoroutine(y->Loop());
  Frames(3);
  EXPECT_EQ(y->passes, 0);
  platform::Time::timeScale = 1.0f;
  // A zero wait lets the loop through once per frame, so two frames give exactly two passes.
  Frames(2);
  EXPECT_EQ(y->passes, 2);
}

class MessageTest : public testsupport::EngineTest {};

TEST_F(MessageTest, MessagesReachEveryBinderWithTheirArgument) {
  GameObject* go = Make("target");
  auto* a = go->AddComponent<Waiter>();
  auto* b = go->AddComponent<Waiter>();
  b->SetEnabled(false);
  go->SendMessage("Hit", 5.0f);
  go->SendMessage("Say", std::string("hello"));
  EXPECT_EQ(a->received, 5.0f);
  EXPECT_EQ(b->received, 5.0f);  // disabled receivers still get messages
  EXPECT_EQ(a->text, "hello");
}

TEST_F(MessageTest, NoReceiverLogsTheErrorWithRequireAndTheCallerGoesOn) {
  GameObject* go = Make("target");
  go->SendMessage("Nobody", 1.0f);
  EXPECT_EQ(LogCount("SendMessage Nobody has no receiver!"), 1);
  // The first call, with no option given, demands a receiver and logs. This one opts out, so the
  // count stays at 1 instead of reaching 2.
  go->SendMessage("Nobody", 1.0f, platform::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(LogCount("SendMessage Nobody has no receiver!"), 1);
}

TEST_F(MessageTest, BroadcastReachesActiveChildren) {
  GameObject* root = Make("root");
  GameObject* child = Make("child");
  GameObject* hidden = Make("hidden");
  child->transform().SetParent(&root->transform());
  hidden->transform().SetParent(&root->transform());
  auto* c = child->AddComponent<Waiter>();
  auto* h = hidden->AddComponent<Waiter>();
  // Both children hold the same behaviour under the same parent, so being inactive is the only
  // thing that can keep the message from this one.
  hidden->SetActive(false);
  root->BroadcastMessage("Hit", 2.0f);
  EXPECT_EQ(c->received, 2.0f);
  EXPECT_EQ(h->received, 0.0f);
}

class SceneTest : public testsupport::EngineTest {};

TEST_F(SceneTest, LoadDestroysWhatIsNotKeptAtTheEndOfTheFrame) {
  platform::SceneManager::RegisterScene("A", [] { GameObject::Create("fromA"); });
  platform::SceneManager::RegisterScene("B", [] { GameObject::Create("fromB"); });
  platform::SceneManager::LoadSceneNow("A");
  // LoadSceneNow has already built the scene when it returns, so the object can be found at once.
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  platform::Ref<GameObject> plain(GameObject::Find("fromA"));
  GameObject* kept = Make("kept");
  platform::DontDestroyOnLoad(kept);
  GameObject* child = Make("child");
  child->transform().SetParent(&plain->transform());
  platform::DontDestroyOnLoad(child);
  EXPECT_TRUE(Logged("DontDestroyOnLoad only works for root"));

  platform::SceneManager::LoadScene("B");
  EXPECT_TRUE(plain);  // not before the end of the frame
  Frames(1);
  EXPECT_FALSE(plain);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "B");
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothingAndAsyncCompletesLater) {
  platform::SceneManager::RegisterScene("A", [] { GameObject::Create("fromA"); });
  platform::SceneManager::LoadScene("Nope");
  Frames(1);
  EXPECT_TRUE(Logged("Nope"));
  auto op = platform::SceneManager::LoadSceneAsync("A");
  // After one frame the load is under way but unfinished, with progress above 0 and isDone still
  // false; the three frames that follow are enough to complete it and build the scene.
  Frames(1);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  Frames(3);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("fromA"), nullptr);
}

}  // namespace

namespace {

class Counter : public platform::Behaviour {
 public:
  // One counter serves all the cases. No two neighbouring expected values are equal, and none is
  // -1, so a message that did not arrive would leave the old number behind and fail its case.
  int count = -1;
  void BindCalls(platform::CallTable& t) override { t.Bind("SetCount", &Counter::SetCount); }
  void SetCount(int n) { count = n; }
};

// A number sent to a whole-number receiver is cut toward zero, saturating at the int range; NaN gives 0.
TEST_F(MessageTest, NumbersSentToAWholeNumberReceiverAreConvertedSafely) {
  auto* counter = Make("target")->AddComponent<Counter>();
  // 1e20 lies far outside int, where a plain cast from float is undefined. The lowest int is
  // written as -2147483647 - 1 because 2147483648 does not fit in an int.
  const std::pair<platform::MessageArg, int> cases[] = {
      {2.7f, 2}, {-2.7f, -2}, {7, 7}, {true, 1}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}, {std::nanf(""), 0},
  };
  for (const auto& [arg, expected] : cases) {
    counter->gameObject().SendMessage("SetCount", arg);
    EXPECT_EQ(counter->count, expected);
  }
}

}  // namespace

namespace {

class Chain : public platform::Behaviour {
 public:
  std::vector<std::string> steps;
  // Handle of the routine that Outer waits for, kept as a member so that a test can stop it from
  // outside.
  platform::Coroutine inner;
  platform::Routine Inner(float seconds) {
    steps.push_back("inner begin");
    co_await platform::WaitForSeconds(seconds);
    steps.push_back("inner end");
  }
  platform::Routine Outer(float seconds) {
    steps.push_back("outer begin");
    // Inner runs to its own first wait inside this call, so "inner begin" is recorded before Outer
    // suspends on the handle.
    inner = StartCoroutine(Inner(seconds));
    co_await inner;
    steps.push_back("outer end");
  }
  // The co_return is what makes this a coroutine. It never waits, so it is already over when
  // StartCoroutine returns its handle.
  platform::Routine Instant() { co_return; }
  platform::Routine OuterOfInstant() {
    co_await StartCoroutine(Instant());
    steps.push_back("outer end");
  }
};

TEST_F(RoutineTest, ARoutineWaitsForARoutineItStartedToItsEnd) {
  auto* c = Make("c")->AddComponent<Chain>();
  c->StartCoroutine(c->Outer(0.5f));
  EXPECT_EQ(c->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
  Seconds(0.4f);
  EXPECT_EQ(c->steps.size(), 2u);
  Seconds(0.12f);
  // The outer routine goes on in the frame its inner routine ended.
  EXPECT_EQ(c->steps, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));

  // A routine that ended before it was waited for does not hold its waiter.
  c->steps.clear();
  c->StartCoroutine(c->OuterOfInstant());
  // No frame runs between the start and this check, so waiting for a finished routine has to go
  // straight through.
  EXPECT_EQ(c->steps, (std::vector<std::string>{"outer end"}));
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheWaitAndStoppingTheInnerEndsIt) {
  auto* c = Make("c")->AddComponent<Chain>();
  platform::Coroutine outer = c->StartCoroutine(c->Outer(0.5f));
  // Inner is a routine of its own and outlives the one that started it: it still reaches "inner
  // end", but nobody is left to record "outer end".
  c->StopCoroutine(outer);
  Seconds(1.0f);
  EXPECT_EQ(c->steps, (std::vector<std::string>{"outer begin", "inner begin", "inner end"}));

  // An inner routine that is stopped has ended too: its waiter goes on.
  c->steps.clear();
  c->StartCoroutine(c->Outer(0.5f));
  // "inner end" is never recorded, and Outer goes on within one frame instead of after the 0.5
  // seconds.
  c->StopCoroutine(c->inner);
  Frames(1);
  EXPECT_EQ(c->steps, (std::vector<std::string>{"outer begin", "inner begin", "outer end"}));
}

}  // namespace

namespace {

// Handlers whose authored names reach their own object again.
class Echo : public platform::Behaviour {
 public:
  int calls = 0;
  platform::Ref<GameObject> relay;  // "Relay" goes on to this object
  void BindCalls(platform::CallTable& t) override {
    t.Bind("Ping", &Echo::Ping);
    t.Bind("Call", &Echo::Call);
    t.Bind("Shout", &Echo::Shout);
    t.Bind("Burst", &Echo::Burst);
    t.Bind("Tick", &Echo::Tick);
    t.Bind("Tock", &Echo::Tock);
    t.Bind("Relay", &Echo::Relay);
  }
  void Ping() {
    ++calls;
    gameObject().SendMessage("Ping");
  }
  void Call() {
    ++calls;
    CallByName("Call");
  }
  void Shout() {
    ++calls;
    // Climbs to the topmost parent so that the broadcast comes down from there and reaches this
    // object again.
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    root->BroadcastMessage("Shout");
  }
  void Burst() {
    ++calls;
    StartCoroutine(BurstRoutine());
  }
  // The message goes out before the first wait, while StartCoroutine is still on the stack, so the
  // calls nest. Sent after the wait, each would start from a later frame and no depth would build
  // up.
  platform::Routine BurstRoutine() {
    gameObject().SendMessage("Burst");
    co_await platform::NextFrame{};
  }
  void Tick() {
    ++calls;
    gameObject().SendMessage("Tock");
  }
  void Tock() {
    ++calls;
    gameObject().SendMessage("Tick");
  }
  void Relay() {
    ++calls;
    // An empty relay ends the chain here; with two objects set to each other it goes on until a
    // call is dropped.
    if (relay) relay->SendMessage("Relay");
  }
};

class ReentryTest : public testsupport::EngineTest {};

// A name that calls itself back on its object is dropped past a small depth, with one error line
// naming it, and the program runs on.
TEST_F(ReentryTest, RecursiveNamesEndWithOneErrorLineAndTheProgramRunsOn) {
  struct Case {
    const char* name;
    const char* dropped;  // the name in the error line
  };
  const Case cases[] = {
      {"Ping", "Ping"},    // a message to its own object
      {"Call", "Call"},    // a direct call by name
      {"Shout", "Shout"},  // a broadcast from the root that reaches the sender's child again
      {"Burst", "Burst"},  // a routine started by the message sends it again before its first wait
      {"Tick", "Tick"},    // two names that call each other
      {"Relay", "Relay"},  // two objects that pass the message back and forth
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    platform::Engine::Get().Reset();
    GameObject* root = Make("root");
    GameObject* go = Make("agent");
    go->transform().SetParent(&root->transform());
    auto* echo = go->AddComponent<Echo>();
    auto* other = Make("other")->AddComponent<Echo>();
    echo->relay = &other->gameObject();
    other->relay = go;
    // The second round runs into the limit again, yet the count below must stay at 1, so the error
    // is not repeated for every dropped chain.
    for (int round = 0; round < 2; ++round) {
      go->SendMessage(k.name);
      Frames(2);
    }
    // Stops at the opening quote, so the match fixes the name in the error but not the object.
    const std::string line = std::string("Call of ") + k.dropped + " on '";
    EXPECT_EQ(LogCount(line), 1) << AllLogs();
    EXPECT_GT(echo->calls, 0);
    // A loose ceiling over both rounds and both objects. Tick and Tock share one counter, so that
    // pair adds up the calls of two names.
    EXPECT_LT(echo->calls + other->calls, 200);
    EXPECT_EQ(LogCount("SendMessage"), 0) << AllLogs();  // a dropped call still has its receiver
  }
}

}  // namespace
