/*
 * Builds a two-sided battle in code and referees it. Build lays out the field, bakes the
 * navigation mesh, makes the bullet pool and the referee, then creates the soldiers, each with a
 * BattleCombatant that reports back to the referee. During the fight the brains act on their own
 * condition groups, while Regroup redirects the Advance objective at intervals. CountHit and
 * CountDeath keep the tally, and the death that empties a side fixes the time, the survivors and
 * the winner. From then on elapsed and ResultLine read those fixed values instead of the running
 * ones.
 */
#include "game/scenes/battle_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "agents/brain/brain.h"
#include "agents/combat/damage_on_impact.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/combat/ranged_attack_basic.h"
#include "agents/core/agent_builder.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/awareness.h"
#include "agents/sense/identity.h"
#include "agents/sense/target_controller.h"
#include "game/scenes/battle_combatant.h"
#include "game/scenes/bullet_template.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace game {

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr float kBulletDamage = 34.0f;  // three hits down a soldier

constexpr float kSpacing = 2.5f;  // between soldiers of a rank and between ranks
constexpr int kMaxPerRank = 20;
// Kept below kShootRange and kSightRange, so a soldier can see a target at 40, shoot from 30 and
// stop closing in at 18.
constexpr float kFightRange = 18.0f;  // hold and shoot inside it, chase beyond it
constexpr float kShootRange = 30.0f;
constexpr float kSightRange = 40.0f;
constexpr float kRegroupInterval = 5.0f;  // seconds between the referee's advance orders

struct Layout {
  int perRank = 1;
  int ranks = 1;
  float width = 0.0f;   // of the field, x
  float length = 0.0f;  // of the field, z
};

Layout LayOut(const BattleSettings& s) {
  Layout l;
  // Never below 1, so a side of 0 causes no division by zero in the next line.
  l.perRank = std::clamp(s.agentsPerSide, 1, kMaxPerRank);
  // Rounds up: 45 soldiers stand 20 to a rank, and (45 + 19) / 20 gives 3 ranks.
  l.ranks = (std::max(s.agentsPerSide, 1) + l.perRank - 1) / l.perRank;
  // The extra 30 leaves a margin around the ranks: 20 per rank makes the field 80 wide, and 3
  // ranks make it 45 longer than the start distance.
  l.width = static_cast<float>(l.perRank) * kSpacing + 30.0f;
  l.length = s.startDistance + 2.0f * static_cast<float>(l.ranks) * kSpacing + 30.0f;
  return l;
}

GameObject* MakeBox(const char* name, Vector3 centre, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(centre);
  go->AddComponent<platform::BoxCollider>()->size = size;
  return go;
}

void MakeField(const BattleSettings& s, const Layout& l) {
  // Centred half a unit down, so the top of the one-unit-thick box lies at y = 0, the height at
  // which the soldiers are placed.
  MakeBox("Ground", {0, -0.5f, 0}, {l.width, 1, l.length});
  if (!s.withCover) return;
  // Walls taller than a soldier's eyes, with gaps as wide as the walls: the squads must come round.
  const float wall = 4.0f;
  // Keeps one wall's width free at each edge and fits one wall into every 8 units: a width of 80
  // gives (80 - 8) / 8 = 9 walls.
  const int walls = std::max(1, static_cast<int>((l.width - 2 * wall) / (2 * wall)));
  for (int k = 0; k < walls; ++k) {
    // For 9 walls, k from 0 to 8 gives x from -32 to 32 in steps of 8, which is 4 of wall and 4 of
    // gap.
    const float x = (static_cast<float>(k) - static_cast<float>(walls - 1) / 2.0f) * 2 *
                    wall;  // centred, so neither side has more cover
    MakeBox("Cover", {x, 1.25f, 0}, {wall, 2.5f, 1});
  }
}

void MakePool(GameObject* bullet, int soldiers) {
  GameObject* go = GameObject::Create("Object Pool");
  auto* pool = go->AddComponent<vandrel::ObjectPool>();
  vandrel::ObjectPool::ObjectsToPool slot;
  slot.Title = "Bullets";
  slot.PoolObject = bullet;
  // Three bullets for each soldier of both sides, but at least 10: 2 a side gives 12, 1 a side
  // gives 10.
  slot.AmountToPool = std::max(10, soldiers * 3);
  pool->objectsToPool.push_back(slot);
}

std::shared_ptr<vandrel::AIActions> Group(const char* name) {
  auto g = std::make_shared<vandrel::AIActions>();
  g->Name = name;
  return g;
}

// Advance toward the enemy's start while nothing is seen; chase a target beyond the fight range;
// inside it, stand and face it (the ranged attack fires on its own).
void ConfigureBrain(vandrel::Brain* brain, Vector3 objective) {
  brain->updateInterval = 1.0f;
  // PointAtNearestEnemy addresses this group by its name, so the string must be the same in both
  // places.
  auto advance = Group("Advance");
  advance->targetingConditions.IfNoThreatsDetected = true;
  advance->moveToActions.doMoveToSpecificPosition = true;
  advance->moveToActions.specificPosition = objective;
  auto chase = Group("Chase");
  chase->targetingConditions.TargetInSight = true;
  chase->targetingConditions.TargetDistGreaterThan = true;
  // The same distance bounds the chase from below and the fight from above, so a target at 25 is
  // chased and one at 10 is fought.
  chase->targetingConditions.MinEnemyDistance = kFightRange;
  chase->engagementActions.doChaseTarget = true;
  chase->engagementActions.doTurnTowardsEnemy = true;
  auto fight = Group("Fight");
  fight->targetingConditions.TargetInSight = true;
  fight->targetingConditions.TargetDistLessThan = true;
  fight->targetingConditions.MaxEnemyDistance = kFightRange;
  fight->engagementActions.doHoldPosition = true;
  fight->engagementActions.doTurnTowardsEnemy = true;
  brain->aiActions = {advance, chase, fight};
}

GameObject* MakeChild(GameObject& parent, const char* name, Vector3 local) {
  GameObject* go = GameObject::Create(name);
  // Parented before the position is set, so that the position is an offset from the parent and
  // turns with it.
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(local);
  return go;
}

// Assembles one soldier and returns its Health, which the referee keeps in the squad list to tell
// whether the soldier still stands.
vandrel::Health* MakeSoldier(const std::string& side, const std::string& enemy, int index, Vector3 at, float yaw,
                             Vector3 objective, GameObject* bullet, BattleScene& referee) {
  using vandrel::AgentBuilder;
  // Authored while inactive, like a template, so that every setting is in place when it wakes.
  AgentBuilder b(side + " " + std::to_string(index + 1));
  b.AuthoredInactive().At(at, yaw);
  GameObject& s = b.object();
  b.With<platform::CapsuleCollider>([](platform::CapsuleCollider& body) {
    body.center = {0, 1, 0};
    body.radius = 0.4f;
  });
  b.With<vandrel::Identity>([&s](vandrel::Identity& id) {
    id.charName = s.name;
    id.charClass = "Rifleman";
  });
  b.With<vandrel::Awareness>([&s](vandrel::Awareness& aware) {
    // Eyes at 1.6 are below the 2.5 top of a cover wall, so a wall can hide an enemy.
    aware.scannerPosition = &MakeChild(s, "Eyes", {0, 1.6f, 0.2f})->transform();
    aware.sightRange = kSightRange;
    aware.memoryResetTime = 3.0f;  // forget an enemy gone behind cover soon, rather than shoot the wall
  });
  b.Faction(side, {enemy}, {side});
  b.With<vandrel::TargetController>([](vandrel::TargetController& targeting) {
    targeting.enableRangedCombat = true;
    targeting.shootRange = kShootRange;
    targeting.fireAngle = 10.0f;  // shots go where the soldier faces
  });
  b.With<vandrel::MovementController>([](vandrel::MovementController& move) {
    move.pathfindingMethod = vandrel::MovementController::PathfindingMethod::Standard;
    move.useNavMesh = true;
    move.topSpeed = 3.0f;
    move.acceleration = 0.05f;
    move.stopDistance = 1.5f;
    move.rotateSpeed = 4.0f;
  });
  b.With<vandrel::Brain>([objective](vandrel::Brain& brain) { ConfigureBrain(&brain, objective); });
  b.With<vandrel::RangedAttackBasic>([&s, bullet](vandrel::RangedAttackBasic& ranged) {
    ranged.shootPosition = &MakeChild(s, "Muzzle", {0.2f, 1.2f, 0.5f})->transform();
    ranged.bulletToFire = bullet;
    // Drawn per soldier, so the squads do not fire in step.
    ranged.timeBetweenShots = platform::Random::Range(0.4f, 0.8f);
    ranged.sendFunction = true;
    ranged.functionOnFireOneShot = "OnShot";
  });
  b.With<vandrel::Health>([](vandrel::Health& health) {
    // Names the effect added to the EffectsBuilder below; the two strings must match for death to
    // switch the agent's components off.
    health.effectOnDeath = "Die";
    health.customScriptEvents.functionOnDeath = "OnDeath";
    health.customScriptEvents.functionOnHit = "OnHit";
  });
  b.With<vandrel::EffectsBuilder>([](vandrel::EffectsBuilder& effects) {
    vandrel::EffectsBuilder::Effects die;
    die.name = "Die";
    die.disableAgent.disableAgentComponents = true;
    effects.effects.push_back(die);
  });
  b.With<BattleCombatant>([&referee, &side](BattleCombatant& combatant) {
    combatant.referee = &referee;
    combatant.side = side;
  });
  b.Build();
  return b.Get<vandrel::Health>();
}

// Soldier `i` of a side: ranks of up to kMaxPerRank, the front rank `startDistance` / 2 from the
// middle; `direction` +1 for the side that starts at negative z and faces +z.
vandrel::Health* MakeSquadMember(const std::string& side, const std::string& enemy, float direction, int i,
                                 const BattleSettings& s, const Layout& l, GameObject* bullet, BattleScene& referee) {
  // With 20 per rank, i = 23 is rank 1, file 3: x = (3 - 9.5) * 2.5 = -16.25. At a start distance
  // of 40 the +1 side then stands at z = -(20 + 2.5) = -22.5 and heads for z = 22.5.
  const int rank = i / l.perRank;
  const int file = i % l.perRank;
  const float x = (static_cast<float>(file) - static_cast<float>(l.perRank - 1) / 2.0f) * kSpacing;
  const float z = -direction * (s.startDistance / 2.0f + static_cast<float>(rank) * kSpacing);
  const Vector3 objective{x, 0, -z};  // the mirrored place on the enemy's side
  // Yaw 0 faces +z and 180 faces -z, so the sides start out looking at each other.
  return MakeSoldier(side, enemy, i, {x, 0, z}, direction > 0 ? 0.0f : 180.0f, objective, bullet, referee);
}

}  // namespace

BattleScene* BattleScene::Build(const BattleSettings& settings) {
  const Layout layout = LayOut(settings);
  MakeField(settings, layout);
  platform::NavMeshBuildSettings nav;
  // Equal to the soldiers' capsule radius; change both together, or paths are planned for a body
  // of another width.
  nav.agentRadius = 0.4f;
  nav.cellSize = 0.3f;
  // Runs once the field stands and before this battle's soldiers exist, so their capsules are not
  // there to be baked in. A failure is only logged, and the battle is still built.
  if (!platform::NavMesh::Bake(nav)) platform::Debug::LogWarning("Battle: the field has no walkable navigation mesh");

  GameObject* bullet = MakeBulletTemplate("Bullet", kBulletDamage);
  MakePool(bullet, 2 * settings.agentsPerSide);
  // Made before the soldiers, because each of them is given a reference to it.
  auto* referee = GameObject::Create("Battle")->AddComponent<BattleScene>();
  referee->settings = settings;
  // CountDeath counts down from these, so they hold the full size of a side before the first
  // soldier is created.
  referee->blueAlive = settings.agentsPerSide;
  referee->redAlive = settings.agentsPerSide;
  // Created in turns, so that neither side acts first in every frame.
  for (int i = 0; i < settings.agentsPerSide; ++i) {
    referee->blueSquad.push_back(MakeSquadMember(kBlue, kRed, 1.0f, i, settings, layout, bullet, *referee));
    referee->redSquad.push_back(MakeSquadMember(kRed, kBlue, -1.0f, i, settings, layout, bullet, *referee));
  }
  return referee;
}

BattleScene* BattleScene::Current() { return platform::FindObjectOfType<BattleScene>(); }

void BattleScene::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  // Start schedules Regroup by this string, so the two must agree.
  table.Bind("Regroup", &BattleScene::Regroup);
}

void BattleScene::Start() {
  // The clock starts here, not in Build. The first order follows after 5 seconds; until then the
  // soldiers advance on the mirrored places given by MakeSquadMember.
  startTime = platform::Time::time;
  InvokeRepeating("Regroup", kRegroupInterval, kRegroupInterval);
}

namespace {

// An empty reference counts as down, so callers may use the soldier without a further null check.
bool Standing(const platform::Ref<vandrel::Health>& h) { return h && h->alive; }

// Gives each standing soldier the present position of its nearest standing enemy as the Advance
// objective. Every pair is compared, so 50 a side means up to 2500 distances per call.
void PointAtNearestEnemy(const std::vector<platform::Ref<vandrel::Health>>& squad,
                         const std::vector<platform::Ref<vandrel::Health>>& enemies) {
  for (const auto& soldier : squad) {
    if (!Standing(soldier)) continue;
    const Vector3 at = soldier->transform().position();
    float best = platform::Mathf::Infinity;
    Vector3 objective{0.0f};
    for (const auto& enemy : enemies) {
      if (!Standing(enemy)) continue;
      const Vector3 p = enemy->transform().position();
      // Only compared, never shown, so the squared distance serves and no square root is needed.
      const float d = platform::Vec3::SqrMagnitude(p - at);
      if (d < best) {
        best = d;
        objective = p;
      }
    }
    auto* brain = soldier->GetComponent<vandrel::Brain>();
    // best is still infinite when no enemy stands; the old objective is then kept instead of
    // sending the soldier to the origin.
    if (brain && best < platform::Mathf::Infinity) brain->SetConditionGroupMoveToVector3("Advance", objective);
  }
}

}  // namespace

void BattleScene::Regroup() {
  // The repeating call is not cancelled at the end of the battle, so it has to stop here.
  if (decided()) return;
  PointAtNearestEnemy(blueSquad, redSquad);
  PointAtNearestEnemy(redSquad, blueSquad);
}

float BattleScene::elapsed() const { return (decided() ? endTime : platform::Time::time) - startTime; }

void BattleScene::CountHit(float damage) {
  // A hit that did no damage is left out of the tally.
  if (damage > 0.0f) ++hits;
}

void BattleScene::CountDeath(const std::string& side) {
  // Held at 0, so a surplus report cannot make a count negative. A name that is neither side
  // changes no count.
  if (side == kBlue) blueAlive = std::max(0, blueAlive - 1);
  else if (side == kRed) redAlive = std::max(0, redAlive - 1);
  // Only the first side to empty decides. If Blue falls to 0 while Red has 2, Red wins with 2
  // left; a later Red death lowers redAlive to 1 but leaves redLeftAtEnd at 2.
  if (decided() || (blueAlive > 0 && redAlive > 0)) return;
  endTime = platform::Time::time;
  blueLeftAtEnd = blueAlive;
  redLeftAtEnd = redAlive;
  winner = blueAlive > 0 ? kBlue : (redAlive > 0 ? kRed : "");
  if (settings.quitWhenDecided) platform::Application::Quit();
}

std::string BattleScene::ResultLine() const {
  std::string outcome;
  if (!decided()) outcome = "undecided after";
  else if (winner.empty()) outcome = "both sides down after";
  else outcome = winner + " won after";
  char buf[256];
  // snprintf cuts the line at 255 characters rather than overrun the buffer. The side size is
  // printed twice because both sides start equal.
  std::snprintf(buf, sizeof buf, "Battle: %s %.1f s (%d vs %d; Blue %d left, Red %d left), %d shots, %d hits",
                outcome.c_str(), elapsed(), settings.agentsPerSide, settings.agentsPerSide,
                decided() ? blueLeftAtEnd : blueAlive, decided() ? redLeftAtEnd : redAlive, shots, hits);
  return buf;
}

}  // namespace game
