#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/shape_math.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;
using testsupport::AddFloatingBody;
using testsupport::MakeBox;
using testsupport::MakeSphere;

// Records every contact call as "Enter:Other", "Stay:Other", "Exit:Other", "Hit:Other".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> events;
  Collision lastHit;
  void OnTriggerEnter(Collider& other) override { events.push_back("Enter:" + other.gameObject().name); }
  void OnTriggerStay(Collider& other) override { stays.push_back(other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("Exit:" + other.gameObject().name); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("Hit:" + c.gameObject->name);
    lastHit = c;
  }
  std::vector<std::string> stays;
};

class PhysicsContacts : public testsupport::EngineTest {};

using Events = std::vector<std::string>;

TEST_F(PhysicsContacts, BodyPushedThroughATriggerEntersStaysAndExits) {
  GameObject* zone = MakeBox({0, 0, 5}, {2, 2, 2}, "Zone", true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere({0, 0, 0}, 0.25f, "Ball");
  auto* ballLog = ball->AddComponent<ContactLog>();
  AddFloatingBody(ball)->SetVelocity({0, 0, 5});

  Seconds(0.9f);
  EXPECT_EQ(zoneLog->events, (Events{"Enter:Ball"}));
  EXPECT_FALSE(zoneLog->stays.empty());
  Seconds(1.5f);
  EXPECT_EQ(zoneLog->events, (Events{"Enter:Ball", "Exit:Ball"}));
  EXPECT_EQ(ballLog->events, (Events{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(PhysicsContacts, ColliderTranslatedThroughATriggerEntersAndExits) {
  GameObject* zone = MakeBox({0, 0, 5}, {2, 2, 2}, "Zone", true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* crate = MakeBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, "Crate");
  auto* crateLog = crate->AddComponent<ContactLog>();
  for (int i = 0; i < 50; ++i) {
    crate->transform().Translate({0, 0, 0.2f});
    Frames(1);
  }
  EXPECT_EQ(zoneLog->events, (Events{"Enter:Crate", "Exit:Crate"}));
  EXPECT_EQ(crateLog->events, (Events{"Enter:Zone", "Exit:Zone"}));
}

// A trigger meets a sphere, a capsule or a box when their shapes touch, the box's edges and
// corners rounded as its collision shape is, and not a millimetre before.
TEST_F(PhysicsContacts, TriggersMeetShapesAsTheyTouch) {
  const float corner = 0.5f - shape_math::BoxRounding({0.5f, 0.5f, 0.5f});  // where the rounding starts
  const Vector3 diagonal = Vec3::Normalize(Vector3{1, 1, 1});
  struct Case {
    const char* name;
    void (*build)();
    Vector3 probe;  // centre of a trigger ball of radius 0.1
    bool meets;
  };
  const Case cases[] = {
      {"ball touching",
       [] {
         MakeSphere({0, 0, 0}, 0.5f, "Target");
       },
       {0.599f, 0, 0},
       true},
      {"ball 2 mm off",
       [] {
         MakeSphere({0, 0, 0}, 0.5f, "Target");
       },
       {0.602f, 0, 0},
       false},
      {"capsule side touching",
       [] {
         testsupport::MakeCapsuleAgent("Target", {0, 0, 0});
       },
       {0.599f, 1, 0},
       true},
      {"capsule side 2 mm off",
       [] {
         testsupport::MakeCapsuleAgent("Target", {0, 0, 0});
       },
       {0.602f, 1, 0},
       false},
      {"capsule cap touching",
       [] {
         testsupport::MakeCapsuleAgent("Target", {0, 0, 0});
       },
       {0, 2.099f, 0},
       true},
      {"box face touching",
       [] {
         MakeBox({0, 0, 0}, {1, 1, 1}, "Target");
       },
       {0, 0.599f, 0},
       true},
      {"box face 2 mm off",
       [] {
         MakeBox({0, 0, 0}, {1, 1, 1}, "Target");
       },
       {0, 0.602f, 0},
       false},
      // Off the corner along the diagonal: a sharp corner would be touched, the rounded one is not.
      {"box corner, inside the rounding's reach",
       [] {
         MakeBox({0, 0, 0}, {1, 1, 1}, "Target");
       },
       Vector3(corner) + diagonal * 0.135f, true},
      {"box corner, where only a sharp corner reaches",
       [] {
         MakeBox({0, 0, 0}, {1, 1, 1}, "Target");
       },
       Vector3(corner) + diagonal * 0.145f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    c.build();
    GameObject* probe = MakeSphere(c.probe, 0.1f, "Probe", true);
    auto* log = probe->AddComponent<ContactLog>();
    AddFloatingBody(probe);
    Frames(2);
    EXPECT_EQ(log->events, c.meets ? Events{"Enter:Target"} : Events{});
  }
}

// A moving collider's broadphase box is widened and kept through small moves; whether it touches is
// still worked out from the shapes, creeping in and out alike.
TEST_F(PhysicsContacts, ATriggerCreepingInAndOutMeetsAndLeavesAsTheShapesTouch) {
  MakeSphere({0, 0, 0}, 0.5f, "Target");
  GameObject* probe = MakeSphere({0.6405f, 0, 0}, 0.1f, "Probe", true);
  auto* log = probe->AddComponent<ContactLog>();
  Frames(1);
  ASSERT_TRUE(log->events.empty());
  // 3 mm a frame, in to 0.5805 and back: the shapes touch below 0.6.
  int enteredAt = -1, leftAt = -1;
  for (int i = 1; i <= 40; ++i) {
    const int step = i <= 20 ? i : 40 - i;
    probe->transform().SetPosition({0.6405f - 0.003f * static_cast<float>(step), 0, 0});
    Frames(1);
    if (log->events.size() == 1 && enteredAt < 0) enteredAt = i;
    if (log->events.size() == 2 && leftAt < 0) leftAt = i;
  }
  EXPECT_EQ(log->events, (Events{"Enter:Target", "Exit:Target"}));
  EXPECT_EQ(enteredAt, 14);  // at 0.5985
  EXPECT_EQ(leftAt, 27);     // back at 0.6015
}

// A clump of 100 trigger balls makes 4,950 pairs a step, enough for the crowd's way of ordering
// them: each ball is told of every other once, and of none again while they stay together.
TEST_F(PhysicsContacts, AClumpOfTriggersEntersEachPairOnce) {
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 100; ++i) {
    GameObject* ball = MakeSphere({0.01f * static_cast<float>(i % 10), 0, 0.01f * static_cast<float>(i / 10)}, 0.5f,
                                  "Ball" + std::to_string(i), true);
    logs.push_back(ball->AddComponent<ContactLog>());
    AddFloatingBody(ball);
  }
  Frames(3);
  // A tenth of them leave: the rest are told of those exits, and nothing else changes.
  for (size_t i = 0; i < 10; ++i) logs[i]->transform().SetPosition({50.0f + 3.0f * static_cast<float>(i), 0, 0});
  Frames(3);
  for (size_t i = 10; i < logs.size(); ++i) {
    std::vector<std::string> told = logs[i]->events;
    ASSERT_EQ(told.size(), 99u + 10u) << "ball " << i;
    std::sort(told.begin(), told.end());
    EXPECT_EQ(std::unique(told.begin(), told.end()), told.end()) << "ball " << i << " was told of one twice";
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const std::string& e) { return e.rfind("Exit:", 0) == 0; }),
              10);
  }
}

TEST_F(PhysicsContacts, TwoStaticCollidersNeverMeet) {
  GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
  auto* log = zone->AddComponent<ContactLog>();
  MakeBox({0, 0, 0}, {1, 1, 1}, "Pillar");
  MakeBox({1, 0, 0}, {1, 1, 1}, "OtherZone", true);
  Frames(5);
  EXPECT_TRUE(log->events.empty());
  EXPECT_TRUE(log->stays.empty());
}

TEST_F(PhysicsContacts, FastTriggerBulletMeetsAThinWall) {
  GameObject* wall = MakeBox({0, 1, 10}, {4, 4, 0.1f}, "Wall");
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* bullet = MakeSphere({0, 1, 0}, 0.05f, "Bullet", true);
  auto* bulletLog = bullet->AddComponent<ContactLog>();
  for (int i = 0; i < 10; ++i) {
    bullet->transform().Translate({0, 0, 300.0f * 0.02f});  // 6 units per step, far past the wall
    Frames(1);
  }
  EXPECT_EQ(bulletLog->events, (Events{"Enter:Wall", "Exit:Wall"}));
  EXPECT_EQ(wallLog->events, (Events{"Enter:Bullet", "Exit:Bullet"}));
}

TEST_F(PhysicsContacts, AFastBodyIsSweptInItsVeryFirstStep) {
  GameObject* near = MakeBox({0, 1, 5}, {4, 4, 0.1f}, "Near", true);
  GameObject* far = MakeBox({0, 1, 6}, {4, 4, 0.1f}, "Far", true);
  auto* nearLog = near->AddComponent<ContactLog>();
  auto* farLog = far->AddComponent<ContactLog>();
  GameObject* bullet = MakeSphere({0, 1, 0}, 0.05f, "Bullet");
  AddFloatingBody(bullet, 0.01f)->SetVelocity({0, 0, 400});  // 8 units in one step
  Frames(1);
  EXPECT_EQ(nearLog->events, (Events{"Enter:Bullet"}));
  EXPECT_EQ(farLog->events, (Events{"Enter:Bullet"}));
}

TEST_F(PhysicsContacts, FastRigidbodyBulletHitsAThinWallAndStops) {
  GameObject* wall = MakeBox({0, 1, 10}, {4, 4, 0.1f}, "Wall");
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* bullet = MakeSphere({0, 1, 0}, 0.05f, "Bullet");
  auto* bulletLog = bullet->AddComponent<ContactLog>();
  auto* rb = AddFloatingBody(bullet, 0.01f);
  rb->SetVelocity({0, 0, 300});
  Frames(10);
  EXPECT_LT(bullet->transform().position().z, 10.0f);
  ASSERT_FALSE(bulletLog->events.empty());
  EXPECT_EQ(bulletLog->events.front(), "Hit:Wall");
  EXPECT_EQ(wallLog->events.front(), "Hit:Bullet");
  EXPECT_EQ(bulletLog->lastHit.collider, wall->GetComponent<Collider>());
  EXPECT_EQ(bulletLog->lastHit.rigidbody, nullptr);
  EXPECT_NEAR(bulletLog->lastHit.contacts[0].normal.z, -1.0f, 0.05f);  // from the wall toward the bullet
  EXPECT_EQ(wallLog->lastHit.rigidbody, rb);
  EXPECT_GT(wallLog->lastHit.relativeVelocity.z, 100.0f);
}

TEST_F(PhysicsContacts, ContactsReachTheRigidbodysObjectAndDisabledReceiversButNotInactiveObjects) {
  GameObject* zone = MakeBox({0, 0, 3}, {2, 2, 2}, "Zone", true);
  GameObject* root = Make("Root", {0, 0, 0});
  auto* rootLog = root->AddComponent<ContactLog>();
  AddFloatingBody(root)->SetVelocity({0, 0, 5});
  GameObject* hand = MakeSphere({0, 0, 0}, 0.2f, "Hand");
  hand->transform().SetParent(&root->transform());
  auto* handLog = hand->AddComponent<ContactLog>();
  auto* sleepy = hand->AddComponent<ContactLog>();
  sleepy->SetEnabled(false);
  Seconds(0.6f);  // the hand is inside the zone now
  EXPECT_EQ(rootLog->events, (Events{"Enter:Zone"}));
  EXPECT_EQ(handLog->events, (Events{"Enter:Zone"}));
  EXPECT_EQ(sleepy->events, (Events{"Enter:Zone"}));  // like messages: enabled or not
  EXPECT_FALSE(sleepy->stays.empty());

  // A receiver on an inactive object hears nothing, not even while its collider sits in a zone.
  GameObject* box = MakeBox({0, 0, 3}, {0.5f, 0.5f, 0.5f}, "Parked");
  AddFloatingBody(box);
  GameObject* child = Make("Ear", {0, 0, 3});
  child->transform().SetParent(&box->transform());
  auto* ear = child->AddComponent<ContactLog>();
  child->SetActive(false);
  Frames(3);
  EXPECT_TRUE(ear->events.empty());
  (void)zone;
}

// Has one contact callback, hidden: still told.
class ExitCounter : public Behaviour {
 public:
  int exits = 0;

 private:
  void OnTriggerExit(Collider& other) override {
    (void)other;
    ++exits;
  }
};

TEST_F(PhysicsContacts, ReceiversAddedOrRemovedWhileInATriggerAreToldFromThenOn) {
  GameObject* zone = MakeBox({0, 0, 5}, {2, 2, 2}, "Zone", true);
  GameObject* ball = MakeSphere({0, 0, 5}, 0.25f, "Ball");
  AddFloatingBody(ball);
  auto* first = ball->AddComponent<ContactLog>();
  Frames(2);
  EXPECT_EQ(first->events, (Events{"Enter:Zone"}));

  auto* late = ball->AddComponent<ContactLog>();
  auto* counter = ball->AddComponent<ExitCounter>();
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Frames(2);
  EXPECT_FALSE(late->stays.empty());
  EXPECT_FALSE(zoneLog->stays.empty());
  DestroyImmediate(first);
  ball->transform().SetPosition({0, 0, 20});
  Frames(2);
  EXPECT_EQ(late->events, (Events{"Exit:Zone"}));
  EXPECT_EQ(counter->exits, 1);
  EXPECT_EQ(zoneLog->events, (Events{"Exit:Ball"}));
}

// Pairs that nobody hears are not kept; a receiver that comes later must still find the ones
// already under way, as if they had been: no enter for them, stays, then the exit.
TEST_F(PhysicsContacts, AReceiverAddedWhereNobodyHeardTakesUpThePairsUnderWay) {
  struct Case {
    const char* name;
    bool heardFirst;  // a receiver on the ball from the start, removed before the new one comes
    bool comesIn;     // the ball is outside, and moved in within the frame the receiver comes
    int listenOn;     // 0: the ball, 1: the zone, 2: the ball's rigidbody's object
    Events heard;     // by the new receiver, until the ball has left
  };
  const Case cases[] = {
      {"on the ball inside", false, false, 0, {"Exit:Zone"}},
      {"on the zone", false, false, 1, {"Exit:Ball"}},
      {"on the ball's rigidbody", false, false, 2, {"Exit:Zone"}},
      {"after the last one went", true, false, 0, {"Exit:Zone"}},
      {"as the ball comes in", false, true, 0, {"Enter:Zone", "Exit:Zone"}},
  };
  for (const Case& c : cases) {
    GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
    GameObject* root = Make("Root", {c.comesIn ? 10.0f : 0.0f, 0, 0});
    AddFloatingBody(root);
    GameObject* ball = MakeSphere({c.comesIn ? 10.0f : 0.0f, 0, 0}, 0.5f, "Ball");
    ball->transform().SetParent(&root->transform());
    ContactLog* first = c.heardFirst ? ball->AddComponent<ContactLog>() : nullptr;
    Frames(3);
    if (first) {
      EXPECT_EQ(first->events, (Events{"Enter:Zone"})) << c.name;
      DestroyImmediate(first);
      Frames(3);
    }
    GameObject* ear = c.listenOn == 0 ? ball : c.listenOn == 1 ? zone : root;
    auto* log = ear->AddComponent<ContactLog>();
    if (c.comesIn) root->transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(log->stays.empty()) << c.name;
    root->transform().SetPosition({0, 0, 20});
    Frames(3);
    EXPECT_EQ(log->events, c.heard) << c.name;
    Object::Destroy(root);
    Object::Destroy(zone);
    Frames(2);
  }
}

// Every way a collider can leave a trigger it sits in ends the pair the same way: the one that
// remains hears one exit at once, naming the one that went; nothing more follows.
TEST_F(PhysicsContacts, AColliderGoingAwayInsideATriggerGivesTheSurvivorOneExit) {
  struct Case {
    const char* way;
    bool triggerGoes;  // the trigger goes away and the ball survives
    void (*go)(GameObject& obj);
  };
  const Case cases[] = {
      {"object destroyed", false, [](GameObject& o) { Object::Destroy(&o); }},
      {"object destroyed at once", false, [](GameObject& o) { Object::DestroyImmediate(&o); }},
      {"object deactivated", false, [](GameObject& o) { o.SetActive(false); }},
      {"parent deactivated", false, [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
      {"collider destroyed", false, [](GameObject& o) { Object::Destroy(o.GetComponent<Collider>()); }},
      {"collider disabled", false, [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
      {"trigger destroyed", true, [](GameObject& o) { Object::Destroy(&o); }},
      {"trigger disabled", true, [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* holder = Make("Holder", {0, 0, 0});
    GameObject* ball = MakeSphere({0, 0, 0}, 0.5f, "Ball");
    ball->transform().SetParent(&holder->transform());
    auto* ballLog = ball->AddComponent<ContactLog>();
    AddFloatingBody(ball);
    Frames(2);
    ASSERT_EQ(zoneLog->events, (Events{"Enter:Ball"}));
    ASSERT_EQ(ballLog->events, (Events{"Enter:Zone"}));

    const Ref<GameObject> zoneRef(zone);
    c.go(c.triggerGoes ? *zone : *ball);
    Frames(1);  // a deferred destroy runs at the end of the frame
    ContactLog* survivor = c.triggerGoes ? ballLog : zoneLog;
    const char* exit = c.triggerGoes ? "Exit:Zone" : "Exit:Ball";
    const char* enter = c.triggerGoes ? "Enter:Zone" : "Enter:Ball";
    EXPECT_EQ(survivor->events, (Events{enter, exit}));
    Frames(3);
    EXPECT_EQ(survivor->events, (Events{enter, exit}));
    Object::DestroyImmediate(holder);
    if (zoneRef) Object::DestroyImmediate(zoneRef.get());
    Frames(1);
  }
}

// Takes its own object out of the world on the first contact it hears.
class Leaver : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsContacts, AColliderLeavingDuringItsEnterEndsThePairOnlyForThoseWhoHeardIt) {
  GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);  // created first: told first
  auto* first = zone->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere({0, 0, 0}, 0.5f, "Ball");
  AddFloatingBody(ball);
  ball->AddComponent<Leaver>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(3);
  EXPECT_EQ(first->events, (Events{"Enter:Ball", "Exit:Ball"}));
  EXPECT_TRUE(ballLog->events.empty());  // its own side stopped before this receiver
}

TEST_F(PhysicsContacts, DisablingAColliderInsideATriggerExits) {
  GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
  auto* log = zone->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere({0, 0, 0}, 0.5f, "Ball");
  AddFloatingBody(ball);
  Frames(2);
  ASSERT_EQ(log->events, (Events{"Enter:Ball"}));
  ball->GetComponent<Collider>()->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(log->events, (Events{"Enter:Ball", "Exit:Ball"}));
}

// A collider switched off keeps its record for the next switching on: while off it meets nothing,
// and on again it meets what it touches then, wherever that is.
TEST_F(PhysicsContacts, AColliderSwitchedOffAndOnMeetsWhatItTouchesThen) {
  struct Case {
    const char* name;
    int framesOff;
    void (*whileOff)(GameObject& ball, GameObject& zone, GameObject& far);
    Events zone, far;  // what each trigger heard, from the first switching off on
  };
  auto stay = [](GameObject&, GameObject&, GameObject&) {};
  const Case cases[] = {
      {"on again in place", 4, stay, {"Exit:Ball", "Enter:Ball"}, {}},
      {"on again in place, in the same frame", 0, stay, {"Exit:Ball", "Enter:Ball"}, {}},
      {"on again in place, a step later", 1, stay, {"Exit:Ball", "Enter:Ball"}, {}},
      {"moved into another trigger",
       4,
       [](GameObject& ball, GameObject&, GameObject&) {
         ball.transform().SetPosition({20, 0, 0});
       },
       {"Exit:Ball"},
       {"Enter:Ball"}},
      {"a trigger moved onto it",
       4,
       [](GameObject&, GameObject& zone, GameObject& far) {
         zone.transform().SetPosition({40, 0, 0});
         far.transform().SetPosition({0, 0, 0});
       },
       {"Exit:Ball"},
       {"Enter:Ball"}},
  };
  for (const Case& c : cases) {
    GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
    GameObject* far = MakeBox({20, 0, 0}, {4, 4, 4}, "Far", true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* farLog = far->AddComponent<ContactLog>();
    GameObject* ball = MakeSphere({0, 0, 0}, 0.5f, "Ball");
    AddFloatingBody(ball);
    Frames(2);
    ASSERT_EQ(zoneLog->events, (Events{"Enter:Ball"})) << c.name;
    zoneLog->events.clear();
    ball->SetActive(false);
    Frames(c.framesOff / 2);
    c.whileOff(*ball, *zone, *far);
    Frames(c.framesOff - c.framesOff / 2);
    EXPECT_TRUE(farLog->events.empty()) << c.name << ": heard while off";
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 60.0f, ~0, QueryTriggerInteraction::Ignore)) << c.name;
    ball->SetActive(true);
    Frames(2);
    EXPECT_EQ(zoneLog->events, c.zone) << c.name;
    EXPECT_EQ(farLog->events, c.far) << c.name;
    // Destroyed while off: its kept record goes with it.
    ball->SetActive(false);
    Object::Destroy(ball);
    Object::Destroy(zone);
    Object::Destroy(far);
    Frames(2);
  }
}

// Destroys whatever enters it, at once: later receivers of the same contact must not see a dead collider.
class Shredder : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
};

TEST_F(PhysicsContacts, AReceiverMayDestroyTheOtherObjectDuringDelivery) {
  GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
  zone->AddComponent<Shredder>();
  auto* late = zone->AddComponent<ContactLog>();
  for (int i = 0; i < 3; ++i) {
    GameObject* ball = MakeSphere({static_cast<float>(i) * 0.5f, 0, 0}, 0.2f, "Ball");
    AddFloatingBody(ball);
  }
  Frames(3);
  EXPECT_TRUE(late->events.empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore).empty());
}

TEST_F(PhysicsContacts, IgnoredLayerPairsNeverMeet) {
  GameObject* zone = MakeBox({0, 0, 0}, {4, 4, 4}, "Zone", true);
  zone->layer = 9;
  auto* log = zone->AddComponent<ContactLog>();
  GameObject* ball = MakeSphere({0, 0, 0}, 0.5f, "Ball");
  ball->layer = 10;
  AddFloatingBody(ball);
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  Frames(3);
  EXPECT_TRUE(log->events.empty());
  Physics::IgnoreLayerCollision(9, 10, false);
  Frames(3);
  EXPECT_EQ(log->events, (Events{"Enter:Ball"}));
  Physics::IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(Logged("layers must be between 0 and 31"));
}

}  // namespace
