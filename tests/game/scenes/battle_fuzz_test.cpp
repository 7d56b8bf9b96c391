// A small fuzzing driver of authored settings: battles whose soldiers carry random unusable or
// extreme numbers and out-of-range kinds must run on without crashing, stalling or growing.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/combat/health.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/awareness.h"
#include "agents/sense/target_controller.h"
#include "game/scenes/battle_scene.h"
#include "platform/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

class BattleFuzzTest : public testsupport::EngineTest {};

// Every field the driver may spoil, with a way to spoil it from a random source.
struct Mutator {
  const char* name;
  std::function<void(platform::GameObject&, std::mt19937&)> apply;
};

// Draws one of ten values that break arithmetic in different ways. NaN fails ordered comparisons,
// 1e30 squared overflows to infinity, and 1e-30 squared underflows to zero. 1e-45 is stored as the
// smallest subnormal, so it passes a test for being above zero while its reciprocal is infinite.
float BadNumber(std::mt19937& rng) {
  static const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  -1.0f,
                                  0.0f,
                                  1e6f,
                                  1e-3f,
                                  1e-30f,
                                  1e-45f,
                                  1e30f};
  return kValues[std::uniform_int_distribution<size_t>(0, std::size(kValues) - 1)(rng)];
}

template <class Kind>
Kind BadKind(std::mt19937& rng) {
  // Both ends are included, so -3 and 20 can come out. A draw may also land on a valid kind, which
  // leaves the soldier usable.
  return static_cast<Kind>(std::uniform_int_distribution<int>(-3, 20)(rng));
}

// The module type is deduced from the member pointer, so a table entry needs just the field. The
// returned function captures that pointer by value and can outlive this call. A soldier without
// the module is left as it was, and no number is drawn for it.
template <class Module>
std::function<void(platform::GameObject&, std::mt19937&)> Field(float Module::*member) {
  return [member](platform::GameObject& go, std::mt19937& rng) {
    if (Module* m = go.GetComponent<Module>()) m->*member = BadNumber(rng);
  };
}

std::vector<Mutator> Mutators() {
  using vandrel::Awareness;
  using vandrel::Brain;
  using vandrel::Health;
  using vandrel::MovementController;
  using vandrel::RangedAttackBasic;
  using vandrel::TargetController;
  return {
      {"topSpeed", Field(&MovementController::topSpeed)},
      {"acceleration", Field(&MovementController::acceleration)},
      {"rotateSpeed", Field(&MovementController::rotateSpeed)},
      {"stopDistance", Field(&MovementController::stopDistance)},
      {"sightRange", Field(&Awareness::sightRange)},
      {"angleOfSight", Field(&Awareness::angleOfSight)},
      {"updateTime", Field(&Awareness::updateTime)},
      {"updateInterval", Field(&Brain::updateInterval)},
      {"health", Field(&Health::health)},
      {"armor", Field(&Health::armor)},
      {"shootRange", Field(&TargetController::shootRange)},
      {"timeBetweenShots", Field(&RangedAttackBasic::timeBetweenShots)},
      {"pathfindingMethod",
       [](platform::GameObject& go, std::mt19937& rng) {
         if (auto* m = go.GetComponent<MovementController>())
           m->pathfindingMethod = BadKind<MovementController::PathfindingMethod>(rng);
       }},
      {"targetStrategy",
       [](platform::GameObject& go, std::mt19937& rng) {
         if (auto* t = go.GetComponent<TargetController>()) t->targetStrategy = BadKind<vandrel::TargetStrategy>(rng);
       }},
  };
}

// Runs 40 battles of three against three. Each is spoiled after it is built and before the test
// steps a frame, so the modules meet the bad values while running.
TEST_F(BattleFuzzTest, BattlesWithSpoiledSettingsRunOnWithoutGrowing) {
  const std::vector<Mutator> mutators = Mutators();
  std::mt19937 rng(20261230);  // fixed: the same scenes every run
  constexpr int kScenes = 40;
  for (int scene = 0; scene < kScenes; ++scene) {
    // The engine is shared by the whole process. Without a reset, the previous scene's objects
    // would still be counted below.
    platform::Engine::Get().Reset();
    platform::Debug::SetPrinting(false);
    game::BattleSettings settings;
    settings.agentsPerSide = 3;
    settings.startDistance = 16.0f;
    game::BattleScene* battle = game::BattleScene::Build(settings);
    ASSERT_NE(battle, nullptr);
    // These plain pointers are read again after the run, so the soldiers, dead ones included, must
    // stay in the scene until then.
    std::vector<platform::GameObject*> soldiers;
    for (const auto& squad : {battle->blueSquad, battle->redSquad})
      for (const auto& h : squad)
        if (h) soldiers.push_back(&h->gameObject());
    // Six draws with replacement: one soldier may be spoiled several times, and a later draw may
    // overwrite the same field.
    for (int k = 0; k < 6; ++k) {
      platform::GameObject* soldier = soldiers[std::uniform_int_distribution<size_t>(0, soldiers.size() - 1)(rng)];
      mutators[std::uniform_int_distribution<size_t>(0, mutators.size() - 1)(rng)].apply(*soldier, rng);
    }
    const size_t before = platform::FindObjectsOfType<platform::Transform>().size();
    Seconds(4.0f);
    const size_t after = platform::FindObjectsOfType<platform::Transform>().size();
    // Some growth is allowed for objects a battle adds while it runs. From 50 objects, 149 would
    // pass and 150 would fail.
    EXPECT_LT(after, before * 3) << "scene " << scene << " grew from " << before << " to " << after << " objects";
    for (platform::GameObject* s : soldiers) {
      const platform::Vector3 p = s->transform().position();
      // A NaN or infinite setting that reaches the movement sum stays in the position, so this
      // finds it even after the four seconds.
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "scene " << scene;
    }
  }
}

}  // namespace
