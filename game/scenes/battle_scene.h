#pragma once
// A battle between two squads of agents, Blue and Red, built from the framework's modules alone:
// module cache, brain with condition groups, identity, awareness, targeting, movement on a
// navigation mesh, ranged attacks with pooled projectiles, health and a death effect. The squads
// start facing each other across a row of cover walls and fight until one side is down.
//
// `BattleScene` is the referee: it lives on the object "Battle", hears every soldier's shots, hits
// and death through their `BattleCombatant` scripts and keeps the result.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace vandrel {
class Health;
}

namespace game {

struct BattleSettings {
  int agentsPerSide = 5;
  float startDistance = 36.0f;   // between the squads' front ranks, world units
  bool withCover = true;         // a row of walls with gaps across the middle of the field
  bool quitWhenDecided = false;  // ask the application to quit once one side is down (the runner)
};

class BattleScene : public platform::Behaviour {
 public:
  static constexpr const char* kBlue = "Blue";
  static constexpr const char* kRed = "Red";

  // Builds ground, cover, navigation mesh, object pool, both squads and the referee into the
  // active scene; returns the referee.
  static BattleScene* Build(const BattleSettings& settings);
  // The referee of the loaded scene, or null.
  static BattleScene* Current();

  BattleSettings settings;

  // Result so far.
  int blueAlive = 0;
  int redAlive = 0;
  int shots = 0;           // projectiles fired by both sides
  int hits = 0;            // hits taken by soldiers, friendly fire included
  std::string winner;      // empty while both sides stand
  float startTime = 0.0f;  // scaled seconds when the referee first ran
  float endTime = -1.0f;   // scaled seconds when one side went down; negative while undecided
  int blueLeftAtEnd = 0;   // standing when the battle was decided (shots in flight may still land)
  int redLeftAtEnd = 0;

  // Soldiers of each side, in creation order; filled by Build.
  std::vector<platform::Ref<vandrel::Health>> blueSquad;
  std::vector<platform::Ref<vandrel::Health>> redSquad;

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Every few seconds each soldier's advance is pointed at the nearest living enemy, so that
  // survivors who lost sight of each other behind cover still meet.
  void Regroup();

  bool decided() const { return endTime >= 0.0f; }
  // Seconds of battle: to the decision, else to now.
  float elapsed() const;
  // "Battle: Blue won after 41.3 s (5 vs 5; Blue 2 left, Red 0 left), 180 shots, 61 hits"
  std::string ResultLine() const;

  // Reports of the soldiers.
  void CountShot() { ++shots; }
  void CountHit(float damage);
  void CountDeath(const std::string& side);
};

}  // namespace game
