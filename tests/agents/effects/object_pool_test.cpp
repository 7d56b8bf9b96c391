/*
 * Checks the pool through what it leaves behind: the copies in its slots, the objects in the scene
 * and the log. The fixture gives a test one pool; the test adds slots, and the first frame sets
 * the pool up from them, so slots must be in place before it. From then on a copy's active flag
 * marks it as taken: GetObject activates one, ReturnObject deactivates it. Extras, made when a
 * slot is dry, start outside the pool and join their slot on return. Where null is to prove a slot
 * dry, extras are switched off first.
 */
#include "agents/effects/object_pool.h"

#include <set>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using vandrel::ObjectPool;

constexpr const char* kSetupLine = "Setup success. Pre-Generated (";
constexpr const char* kLowAmount = "has a low amount.";

// A pool object "Object Pool" with the slots a test adds, set up by its first frame.
class ObjectPoolTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    poolObject = Make("Object Pool");
    pool = poolObject->AddComponent<ObjectPool>();
  }

  // Templates are not scene objects, so they are missing from LiveObjectsNamed and from any count
  // of SceneObjects.
  GameObject* Template(const std::string& name) { return GameObject::CreateTemplate(name); }
  // The slot is copied into the list. A null template is allowed and makes an empty slot.
  void AddSlot(GameObject* templ, int amount, bool disable = false) {
    ObjectPool::ObjectsToPool slot;
    slot.PoolObject = templ;
    slot.AmountToPool = amount;
    slot.disable = disable;
    pool->objectsToPool.push_back(slot);
  }
  // Counts inactive objects too, so copies resting in the pool are included. The match is exact:
  // copies and extras are called "Bullet(Clone)", not "Bullet".
  int LiveObjectsNamed(const std::string& name) const {
    int n = 0;
    for (GameObject* go : platform::Engine::Get().SceneObjects()) n += go->name == name ? 1 : 0;
    return n;
  }

  GameObject* poolObject = nullptr;
  ObjectPool* pool = nullptr;
};

// The logged 13 is 3 bullets plus the 10 sparks that the amount 0 turns into, so it counts copies
// made and not amounts entered.
TEST_F(ObjectPoolTest, SetUpCreatesInactiveCopiesUnderThePoolAndLogsTheCount) {
  GameObject* bullet = Template("Bullet");
  GameObject* spark = Template("Spark");
  AddSlot(bullet, 3);
  AddSlot(spark, 0);  // 0 or less becomes 10
  Frames(1);

  ASSERT_TRUE(pool->isSetUp());
  ASSERT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 3u);
  EXPECT_EQ(pool->objectsToPool[1].AmountToPool, 10);
  EXPECT_EQ(pool->objectsToPool[1].SpawnedObjects.size(), 10u);
  for (const auto& slot : pool->objectsToPool) {
    for (const Ref<GameObject>& copy : slot.SpawnedObjects) {
      ASSERT_TRUE(copy);
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->transform().parent(), &poolObject->transform());
    }
  }
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects[0]->name, "Bullet(Clone)");
  EXPECT_TRUE(
      Logged("<color=green><b>{VANDREL} </b></color><color=blue><b>{Object Pool} </b></color>"
             "Setup success. Pre-Generated (13) objects."))
      << AllLogs();
}

TEST_F(ObjectPoolTest, LowAmountNoteOnlyBelowTen) {
  // The note goes by the corrected amount: 0 has become 10 and gets none, 9 is the largest that
  // gets one.
  struct Case {
    int amount;
    bool note;
  } cases[] = {{0, false}, {1, true}, {5, true}, {9, true}, {10, false}, {20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // Each amount needs a log of its own: the notes from 1, 5 and 9 would otherwise still be found
    // when 10 and 20 expect none.
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    pool = Make("Object Pool")->AddComponent<ObjectPool>();
    AddSlot(Template("Rock"), c.amount);
    Frames(1);
    EXPECT_EQ(Logged(kLowAmount), c.note) << AllLogs();
    if (c.note) {
      EXPECT_TRUE(
          Logged("<color=blue><b>{Object Pool} </b></color>Friendly warning - Your pool object (Rock) has a low "
                 "amount. That's fine if you aren't spawning much objects, but if not, please make sure you "
                 "have enough."));
    }
  }
}

TEST_F(ObjectPoolTest, EmptySlotWarnsTwiceAndServesNothing) {
  AddSlot(nullptr, 4);
  pool->objectsToPool[0].Title = "muzzle flash";
  AddSlot(Template("Bullet"), 2);
  Frames(1);

  EXPECT_TRUE(
      Logged("<color=red><b>{WARNING}{Object Pool} </b></color>One or more slots in Object Pool is empty! "
             "Please make sure all object slots are filled in."));
  EXPECT_TRUE(
      Logged("<color=red><b>{WARNING}{OBJECT POOL} </b></color>Object Pool Object (index: 0) is INVALID "
             "(object desc: muzzle flash)"));
  // The 4 asked for by the empty slot is left out of the count, and the slot after it is still
  // filled.
  EXPECT_TRUE(Logged("Pre-Generated (2) objects."));
  EXPECT_TRUE(pool->objectsToPool[0].SpawnedObjects.empty());
  // A template with an empty name must not match the invalid slot's missing name.
  EXPECT_EQ(pool->GetObject(Template("")), nullptr);
}

TEST_F(ObjectPoolTest, TakeActivatesAndPlacesTheFirstInactiveCopy) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 3);
  Frames(1);
  const auto& copies = pool->objectsToPool[0].SpawnedObjects;
  const Vector3 at{1, 2, 3};
  const platform::Quaternion turned = platform::Quat::Euler(0, 90, 0);

  GameObject* a = pool->GetObject(bullet, at, turned);
  ASSERT_EQ(a, copies[0].get());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().position(), at);
  EXPECT_LT(platform::Quat::Angle(a->transform().rotation(), turned), 0.01f);
  EXPECT_EQ(a->transform().parent(), &poolObject->transform());

  // The first copy is still active, so the second is next; with no position given it is placed at
  // the origin.
  GameObject* b = pool->GetObject(bullet);
  EXPECT_EQ(b, copies[1].get());
  EXPECT_EQ(b->transform().position(), Vector3(0, 0, 0));

  // Returning only deactivates; the returned first copy is the next one handed out.
  a->transform().SetPosition({9, 9, 9});
  pool->ReturnObject(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().position(), Vector3(9, 9, 9));
  EXPECT_EQ(pool->GetObject(bullet), a);

  // A copy deactivated by someone else is free again too.
  b->SetActive(false);
  EXPECT_EQ(pool->GetObject(bullet), b);
}

// Extras are left on here, so a matching name would produce an object even with both copies taken;
// null therefore means that no slot matched.
TEST_F(ObjectPoolTest, MatchesTheTemplateOrACloneOfItByName) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 2);
  Frames(1);
  GameObject* first = pool->GetObject(bullet);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Bullet(Clone)");
  // A copy passed as the template is served from the template's slot.
  EXPECT_EQ(pool->GetObject(first), pool->objectsToPool[0].SpawnedObjects[1].get());
  // Names are compared exactly.
  EXPECT_EQ(pool->GetObject(Template("bullet")), nullptr);
  EXPECT_EQ(pool->GetObject(Template("Bullet(Clone)(Clone)")), nullptr);
  EXPECT_EQ(pool->GetObject(nullptr), nullptr);
}

// When the first slot has no inactive copy, the search goes on to the next slot with the same
// template; null comes once both are used up.
TEST_F(ObjectPoolTest, TwoSlotsOfOneTemplateAreUsedInOrder) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 1);
  AddSlot(bullet, 1);
  pool->autoInstantiateIfFull = false;
  Frames(1);
  EXPECT_EQ(pool->GetObject(bullet), pool->objectsToPool[0].SpawnedObjects[0].get());
  EXPECT_EQ(pool->GetObject(bullet), pool->objectsToPool[1].SpawnedObjects[0].get());
  EXPECT_EQ(pool->GetObject(bullet), nullptr);
}

TEST_F(ObjectPoolTest, DrySlotMakesAnExtraOnlyWhenAllowed) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 10);
  Frames(1);
  std::set<GameObject*> taken;
  // A set drops duplicates, so its size reaches 10 only if no copy was handed out twice.
  for (int i = 0; i < 10; ++i) taken.insert(pool->GetObject(bullet));
  EXPECT_EQ(taken.size(), 10u);

  GameObject* extra = pool->GetObject(bullet, {4, 0, 0}, platform::Quat::identity);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(taken.count(extra), 0u);
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(extra->transform().parent(), nullptr);
  EXPECT_EQ(extra->transform().position(), Vector3(4, 0, 0));
  // The extra is not entered in the slot while in use; that happens when it is returned.
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 10u);

  pool->autoInstantiateIfFull = false;
  EXPECT_EQ(pool->GetObject(bullet), nullptr);
}

// A disabled slot still makes its template known to the pool. That separates Rock, which gets
// extras, from Stone, which gets nothing under the same setting.
TEST_F(ObjectPoolTest, DisabledSlotCreatesNothingAndIsServedByExtras) {
  GameObject* rock = Template("Rock");
  AddSlot(rock, 5, /*disable=*/true);
  Frames(1);
  EXPECT_TRUE(pool->objectsToPool[0].SpawnedObjects.empty());
  EXPECT_TRUE(Logged("Pre-Generated (0) objects."));
  GameObject* extra = pool->GetObject(rock);
  ASSERT_NE(extra, nullptr);
  EXPECT_NE(extra->transform().parent(), &poolObject->transform());
  pool->autoInstantiateIfFull = false;
  EXPECT_EQ(pool->GetObject(rock), nullptr);
  // An unknown template gets nothing, whatever the setting says.
  pool->autoInstantiateIfFull = true;
  EXPECT_EQ(pool->GetObject(Template("Stone")), nullptr);
}

TEST_F(ObjectPoolTest, ReturnedExtraJoinsItsSlotAndIsTakenAgain) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 1);
  Frames(1);
  GameObject* copy = pool->GetObject(bullet);
  GameObject* extra = pool->GetObject(bullet);
  ASSERT_NE(extra, copy);

  pool->ReturnObject(extra);
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(extra->transform().parent(), &poolObject->transform());
  ASSERT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 2u);
  // The pre-generated copy is still out, so the returned extra is the one inactive object in the
  // slot.
  EXPECT_EQ(pool->GetObject(bullet), extra);
  // Returning it again does not enter it twice.
  pool->ReturnObject(extra);
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 2u);
}

// The first burst of 5 takes the 2 copies and makes 3 extras; on return these join the slot, and
// later bursts are served by the same 5 objects. If returned extras were not kept, each cycle
// would add 3 more, some 3000 in the end.
TEST_F(ObjectPoolTest, ThousandBurstsOfTakeAndReturnKeepTheCountBounded) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 2);
  Frames(1);
  std::vector<GameObject*> burst;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    burst.clear();
    for (int i = 0; i < 5; ++i) burst.push_back(pool->GetObject(bullet));
    for (GameObject* obj : burst) pool->ReturnObject(obj);
    // Most cycles pass without a frame between them, so a returned copy has to be usable again at
    // once.
    if (cycle % 100 == 0) Frames(1);
  }
  EXPECT_EQ(LiveObjectsNamed("Bullet(Clone)"), 5);
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 5u);
}

TEST_F(ObjectPoolTest, BeforeSetUpAndWithNothingEveryCallIsHarmless) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 2);
  EXPECT_EQ(pool->GetObject(bullet), nullptr);  // not set up yet
  pool->ReturnObject(nullptr);
  pool->ReturnObject(nullptr, 1.0f);
  Frames(1);
  EXPECT_NE(pool->GetObject(bullet), nullptr);
}

// The slot keeps its entry for a destroyed copy, which is why the survivor is still at index 1,
// and the search has to step over the dead entry.
TEST_F(ObjectPoolTest, DestroyedCopyIsSkipped) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 2);
  pool->autoInstantiateIfFull = false;
  Frames(1);
  platform::Object::Destroy(pool->objectsToPool[0].SpawnedObjects[0].get());
  Frames(1);
  EXPECT_EQ(pool->GetObject(bullet), pool->objectsToPool[0].SpawnedObjects[1].get());
  EXPECT_EQ(pool->GetObject(bullet), nullptr);
}

TEST_F(ObjectPoolTest, TimedReturnWaitsAndNeverTakesBackACopyInUseAgain) {
  GameObject* bullet = Template("Bullet");
  AddSlot(bullet, 1);
  // With one copy and no extras, whoever asks next can get no other object than this one.
  pool->autoInstantiateIfFull = false;
  Frames(1);
  GameObject* copy = pool->GetObject(bullet);
  pool->ReturnObject(copy, 1.0f);
  Seconds(0.5f);
  EXPECT_TRUE(copy->activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(copy->activeSelf());

  // Handed back early and taken by someone else: the old timer must not pull it from the new user.
  ASSERT_EQ(pool->GetObject(bullet), copy);
  pool->ReturnObject(copy, 1.0f);
  pool->ReturnObject(copy);
  ASSERT_EQ(pool->GetObject(bullet), copy);
  // Waits past the 1 s of the earlier timer, which has to notice that the copy was returned and
  // taken again in between; the active flag alone would not tell, as it is set in both uses.
  Seconds(1.5f);
  EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ObjectPoolTest, PoolUnderAParentBecomesARoot) {
  GameObject* holder = Make("Level");
  poolObject->transform().SetParent(&holder->transform());
  AddSlot(Template("Bullet"), 1);
  Frames(1);
  EXPECT_EQ(poolObject->transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, TitlesNameTheTemplateOrSayWhatIsMissing) {
  AddSlot(Template("Bullet"), 4);
  AddSlot(nullptr, 2, /*disable=*/true);
  AddSlot(nullptr, 3);
  // Titles are built from the slots as entered, so no frame has to run first.
  pool->RefreshTitles();
  EXPECT_EQ(pool->objectsToPool[0].Title, "Bullet ( 4 ) ");
  EXPECT_EQ(pool->objectsToPool[1].Title, "[Disabled] (No Object Type Given) ( 2 ) ");
  EXPECT_EQ(pool->objectsToPool[2].Title, "(No Object Type Given) ( 3 ) ");
}

// A slot whose template holds the pool (its own object, or a parent of it as authored) would copy
// the pool with every copy: it is refused with a warning and serves nothing, not even extras.
TEST_F(ObjectPoolTest, ASlotHoldingThePoolIsRefusedWithAWarning) {
  for (const bool parent : {false, true}) {
    SCOPED_TRACE(parent ? "a parent" : "its own object");
    platform::Engine::Get().Reset();
    poolObject = Make("Object Pool");
    pool = poolObject->AddComponent<ObjectPool>();
    GameObject* holder = poolObject;
    if (parent) {
      holder = Make("Level");
      // The pool hangs under Level only until set-up makes it a root, so the refusal has to go by
      // the parent it had before.
      poolObject->transform().SetParent(&holder->transform());
    }
    AddSlot(holder, 14);
    AddSlot(Template("Bullet"), 2);
    Frames(1);
    EXPECT_EQ(LogCount("(" + holder->name + ") is the pool's own object or one of its parents; the slot is refused."),
              1)
        << AllLogs();
    EXPECT_TRUE(pool->objectsToPool[0].SpawnedObjects.empty());
    EXPECT_EQ(pool->objectsToPool[1].SpawnedObjects.size(), 2u);
    // Extras are on, so null shows that a refused slot does not serve its template at all.
    EXPECT_EQ(pool->GetObject(holder), nullptr);
    // The pool and two bullet copies make 3; in the second case Level is there as well. A copied
    // holder would raise the count.
    EXPECT_EQ(platform::Engine::Get().SceneObjects().size(), parent ? 4u : 3u);
  }
}

// The warning names the amount asked for, while the slot is filled only up to the bound of 10000.
TEST_F(ObjectPoolTest, AHugeAmountIsBoundedWithAWarning) {
  AddSlot(Template("Spark"), 2000000000);
  Frames(1);
  EXPECT_EQ(LogCount("Pool object amount (2000000000) is above 10000; 10000 copies are made."), 1) << AllLogs();
  EXPECT_EQ(pool->objectsToPool[0].SpawnedObjects.size(), 10000u);
}

}  // namespace
