#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_kit.h"

namespace {

using namespace platform;

class PairIndex : public testsupport::EngineTest {};

// A crowd that mills about while its members go out and come back, some for good: after every
// step each collider's record lists exactly the pairs Bullet holds for it, and colliders taken out
// leave none behind (a pair naming a freed record would be read after it is gone).
TEST_F(PairIndex, EveryStepTheRecordsListTheirPairs) {
  Random::InitState(5);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 60; ++i) {
    const Vector3 feet{Random::Range(-4.0f, 4.0f), 0, Random::Range(-4.0f, 4.0f)};
    auto agent = testsupport::MakeCapsuleAgent("Agent" + std::to_string(i), feet, 0.4f, 1.8f, i % 4 == 0);
    auto* sense = agent.object->AddComponent<CapsuleCollider>();
    sense->isTrigger = true;
    crowd.push_back(agent.object);
  }
  std::vector<GameObject*> shots;
  for (int i = 0; i < 20; ++i) shots.push_back(testsupport::MakeSphere({0, 1.5f, 0}, 0.05f, "Shot", true));
  for (int step = 0; step < 120; ++step) {
    for (GameObject* g : crowd)
      if (g) g->transform().Translate({Random::Range(-0.1f, 0.1f), 0, Random::Range(-0.1f, 0.1f)});
    // Shots go out and come back somewhere else, as pooled ones do; some go and come back at once.
    for (GameObject* s : shots) {
      const int roll = Random::Range(0, 6);
      if (roll == 0) s->SetActive(!s->activeSelf());
      if (roll == 1) {
        s->SetActive(false);
        s->transform().SetPosition({Random::Range(-4.0f, 4.0f), 1.5f, Random::Range(-4.0f, 4.0f)});
        s->SetActive(true);
      }
    }
    if (step % 10 == 5) {
      GameObject*& gone = crowd[static_cast<size_t>(step / 10)];
      Object::Destroy(gone);
      gone = nullptr;
    }
    Frames(1);
    ASSERT_TRUE(PhysicsWorld::Get().PairListsMatch()) << "step " << step;
  }
}

}  // namespace
