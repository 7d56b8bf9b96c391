/*
 * Assembles a whole mission in the active scene: the walled field and its navigation mesh, the
 * player template and spawn point, the bullet pool, the inactive enemy groups, and the canvas with
 * the HUD and menus. Build runs the steps in an order that lets later parts refer to earlier ones:
 * enemies need the bullet template, and the screens need the level manager their buttons call.
 * Clicks and value changes reach their scripts by method name, so a renamed method must be renamed
 * in the strings here too.
 */
#include "game/scenes/mission_scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
#include "game/menus/setting_script.h"
#include "game/missions/enemy_killed_score_popup.h"
#include "game/missions/gernade_script.h"
#include "game/missions/health_button_script.h"
#include "game/missions/level_manager.h"
#include "game/missions/mission_table.h"
#include "game/missions/restart_scene.h"
#include "game/missions/spawn_point.h"
#include "game/scenes/bullet_template.h"
#include "game/scenes/mission_enemy.h"
#include "game/scenes/mission_enemy_head.h"
#include "game/scenes/mission_player.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/kit/touch_controls.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

namespace {

constexpr float kFieldSize = 90.0f;    // square, world units
constexpr float kPlayerLine = -36.0f;  // z of the player's spawn locations
constexpr float kSpawnSpacing = 3.0f;  // x between spawn locations
constexpr float kEnemyLine = 24.0f;    // z of the enemies' first rank
constexpr float kEnemySpacing = 3.0f;  // between enemies of a rank and between ranks
constexpr int kEnemiesPerRank = 8;
constexpr float kSightRange = 45.0f;
constexpr float kShootRange = 28.0f;
// Must stay below kShootRange, so that a chasing enemy is within shooting range before it stops to
// hold its ground.
constexpr float kFightRange = 16.0f;        // hold and shoot inside it, chase beyond it
constexpr float kEnemyBulletDamage = 4.0f;  // the player has 100 hit points and health packs

// ---- field -----------------------------------------------------------------------------------

GameObject* MakeBox(const char* name, Vector3 centre, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(centre);
  go->AddComponent<platform::BoxCollider>()->size = size;
  return go;
}

// The mesh is baked last, when the ground, walls and cover are already in the scene.
void MakeField() {
  // One unit thick and centred at -0.5, so its top is at y = 0, the height at which the player and
  // enemies are placed.
  MakeBox("Ground", {0, -0.5f, 0}, {kFieldSize, 1, kFieldSize});
  // For a field of 90 this is 45; the walls are one unit thick, so their inner faces stand at
  // 44.5.
  const float half = kFieldSize / 2.0f;
  MakeBox("Wall North", {0, 2, half}, {kFieldSize, 4, 1});
  MakeBox("Wall South", {0, 2, -half}, {kFieldSize, 4, 1});
  MakeBox("Wall East", {half, 2, 0}, {1, 4, kFieldSize});
  MakeBox("Wall West", {-half, 2, 0}, {1, 4, kFieldSize});
  // Low cover across the middle, with gaps: waist-high, so both sides can shoot over it.
  for (int k = -3; k <= 3; ++k) MakeBox("Cover", {static_cast<float>(k) * 10.0f, 0.6f, 0}, {4, 1.2f, 1});
  // A second row nearer the player: five boxes from x = -28 to 28, 3 wide and 14 apart, which
  // leaves gaps of 11.
  for (int k = -2; k <= 2; ++k) MakeBox("Cover", {static_cast<float>(k) * 14.0f, 0.6f, -18}, {3, 1.2f, 1});
  platform::NavMeshBuildSettings nav;
  // Equal to the radius of the enemies' capsules, so that paths leave room for their bodies beside
  // walls and cover.
  nav.agentRadius = 0.4f;
  nav.cellSize = 0.3f;
  // A failed bake is logged and the scene is still built.
  if (!platform::NavMesh::Bake(nav)) platform::Debug::LogWarning("Mission: the field has no walkable navigation mesh");
}

// The 25 locations of the player, tagged, so the spawn point also finds them in a scene that is not
// a mission. Created before the spawn point, which lists the tagged objects when it is created.
std::vector<Ref<GameObject>> MakeSpawnLocations() {
  std::vector<Ref<GameObject>> locations;
  for (int k = 0; k < SpawnPoint::kMissionLocations; ++k) {
    GameObject* at = GameObject::Create("Spawn Location " + std::to_string(k + 1));
    at->tag = std::string(SpawnPoint::kSpawnTag);
    // Subtracting 12 centres the 25 locations on x = 0: k = 0 gives -36 and k = 24 gives 36,
    // inside the side walls.
    at->transform().SetPosition({static_cast<float>(k - 12) * kSpawnSpacing, 0, kPlayerLine});
    locations.emplace_back(at);
  }
  return locations;
}

// ---- enemies ---------------------------------------------------------------------------------

void MakePool(GameObject* bullet) {
  auto* pool = GameObject::Create("Object Pool")->AddComponent<vandrel::ObjectPool>();
  vandrel::ObjectPool::ObjectsToPool slot;
  slot.Title = "Enemy Bullets";
  slot.PoolObject = bullet;
  // Three shots in flight for each agent of the largest group.
  slot.AmountToPool = 3 * (GroupRow(kMissionGroups - 1)->killTarget + MissionScene::kExtraEnemies);
  // The slot is copied into the list, so its fields are filled in first.
  pool->objectsToPool.push_back(slot);
}

std::shared_ptr<vandrel::AIActions> Group(const char* name) {
  auto g = std::make_shared<vandrel::AIActions>();
  g->Name = name;
  return g;
}

// Advance toward the player's side while nothing is seen; chase a target beyond the fight range;
// inside it, stand and face it (the ranged attack fires on its own).
void ConfigureBrain(vandrel::Brain& brain) {
  brain.updateInterval = 1.0f;
  auto advance = Group("Advance");
  advance->targetingConditions.IfNoThreatsDetected = true;
  advance->moveToActions.doMoveToSpecificPosition = true;
  // The x is drawn once for each brain, which spreads the agents over 40 units instead of sending
  // them to one spot. The z is -36 + 6 = -30, six units in front of the player's spawn line.
  advance->moveToActions.specificPosition = {platform::Random::Range(-20.0f, 20.0f), 0, kPlayerLine + 6};
  auto chase = Group("Chase");
  chase->targetingConditions.TargetInSight = true;
  chase->targetingConditions.TargetDistGreaterThan = true;
  // Chase and fight share this border, so their distance conditions do not overlap: a visible
  // target at 20 units suits the chase, one at 10 units the fight.
  chase->targetingConditions.MinEnemyDistance = kFightRange;
  chase->engagementActions.doChaseTarget = true;
  chase->engagementActions.doTurnTowardsEnemy = true;
  auto fight = Group("Fight");
  fight->targetingConditions.TargetInSight = true;
  fight->targetingConditions.TargetDistLessThan = true;
  fight->targetingConditions.MaxEnemyDistance = kFightRange;
  fight->engagementActions.doHoldPosition = true;
  fight->engagementActions.doTurnTowardsEnemy = true;
  brain.aiActions = {advance, chase, fight};
}

// Returns the transform because the callers use the child as a mount point, such as the eyes for
// scanning and the muzzle for shooting.
platform::Transform* MakeChild(GameObject& parent, const char* name, Vector3 local) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(local);
  return &go->transform();
}

// Builds one soldier at the world position `at`. The head, eyes and muzzle are made before the
// modules, because the module settings refer to the eyes and muzzle.
void MakeEnemy(GameObject& group, int index, Vector3 at, GameObject* bullet) {
  GameObject* enemy = GameObject::Create(group.name + " Soldier " + std::to_string(index + 1));
  enemy->transform().SetParent(&group.transform(), false);
  enemy->transform().SetPosition(at);
  enemy->transform().SetEulerAngles({0, 180, 0});  // facing the player's side
  auto* body = enemy->AddComponent<platform::CapsuleCollider>();
  // The body up to the shoulders; the head above it is a collider of its own, for head shots.
  body->center = {0, 0.75f, 0};
  // The body spans y = 0 to 1.5. The head sphere, centred at 1.72 with radius 0.22, starts at 1.5,
  // so the two colliders touch without overlapping.
  body->height = 1.5f;
  body->radius = 0.4f;
  platform::Transform* head = MakeChild(*enemy, "Head", {0, 1.72f, 0});
  head->gameObject().AddComponent<platform::SphereCollider>()->radius = 0.22f;
  head->gameObject().AddComponent<MissionEnemyHead>();
  platform::Transform* eyes = MakeChild(*enemy, "Eyes", {0, 1.6f, 0.2f});
  platform::Transform* muzzle = MakeChild(*enemy, "Muzzle", {0.2f, 1.3f, 0.5f});
  // Drawn per soldier, so the members of a group do not all fire in step.
  const float rate = platform::Random::Range(0.6f, 1.0f);
  // Under its inactive group: no module wakes before every setting is in place.
  vandrel::AgentBuilder(*enemy)
      .With<vandrel::Identity>([&](vandrel::Identity& id) {
        // The settings capture locals by reference, which holds because the chain ends with Build
        // in this same statement.
        id.charName = enemy->name;
        id.charClass = "Rifleman";
      })
      .With<vandrel::Awareness>([&](vandrel::Awareness& a) {
        a.scannerPosition = eyes;
        a.sightRange = kSightRange;
        a.memoryResetTime = 3.0f;
      })
      .With<vandrel::TargetController>([](vandrel::TargetController& t) {
        t.enableRangedCombat = true;
        t.shootRange = kShootRange;
        t.fireAngle = 15.0f;
      })
      .With<vandrel::MovementController>([](vandrel::MovementController& m) {
        m.pathfindingMethod = vandrel::MovementController::PathfindingMethod::Standard;
        // Uses the mesh baked by MakeField, so the field has to be built before the enemies.
        m.useNavMesh = true;
        m.topSpeed = 2.5f;
        m.acceleration = 0.05f;
        m.stopDistance = 1.5f;
        m.rotateSpeed = 4.0f;
      })
      .With<vandrel::Brain>(ConfigureBrain)
      .With<vandrel::RangedAttackBasic>([&](vandrel::RangedAttackBasic& r) {
        r.shootPosition = muzzle;
        // The same template that MakePool puts in the pool, so the pooled bullets are the ones
        // these agents fire.
        r.bulletToFire = bullet;
        r.timeBetweenShots = rate;
      })
      .With<vandrel::Health>([](vandrel::Health& h) {
        // Must equal the name of the effect added to the effects builder below, which disables the
        // agent's components.
        h.effectOnDeath = "Die";
        // MissionEnemy binds its death handler under this same constant; with another name the
        // kill would not be counted.
        h.customScriptEvents.functionOnDeath = MissionEnemy::kDeathMessage;
      })
      .With<vandrel::EffectsBuilder>([](vandrel::EffectsBuilder& e) {
        vandrel::EffectsBuilder::Effects die;
        die.name = "Die";
        die.disableAgent.disableAgentComponents = true;
        e.effects.push_back(die);
      })
      .With<MissionEnemy>()
      .Faction(MissionScene::kEnemyFaction, {MissionPlayer::kFaction}, {MissionScene::kEnemyFaction})
      .Build();
}

// Group g: its kill target plus two agents, in ranks across the far side of the field.
std::vector<Ref<GameObject>> MakeEnemyGroups(GameObject* bullet) {
  std::vector<Ref<GameObject>> groups;
  for (int g = 0; g < kMissionGroups; ++g) {
    GameObject* group = GameObject::Create("Enemies " + std::to_string(g));
    // Done before any soldier is added, because MakeEnemy relies on the group being inactive while
    // it attaches modules.
    group->SetActive(false);  // the mission manager wakes one
    const int count = GroupRow(g)->killTarget + MissionScene::kExtraEnemies;
    // A group of fewer than eight forms one rank of its own width. The result is a divisor below,
    // so it must not be 0; the extra agents see to that for any kill target of 0 or more.
    const int perRank = std::min(count, kEnemiesPerRank);
    for (int i = 0; i < count; ++i) {
      // Ranks fill one after another: with 8 per rank, i = 10 is rank 1, file 2. Seven ranks fit
      // in the field, the last at z = 42; an eighth would stand at 45, inside the north wall.
      const int rank = i / perRank;
      const int file = i % perRank;
      // Centres the rank on x = 0, with files 6 units apart. With 8 per rank, x runs from (0 -
      // 3.5) * 6 = -21 to 21, and file 2 stands at -9.
      const float x = (static_cast<float>(file) - static_cast<float>(perRank - 1) / 2.0f) * kEnemySpacing * 2.0f;
      MakeEnemy(*group, i, {x, 0, kEnemyLine + static_cast<float>(rank) * kEnemySpacing}, bullet);
    }
    // Position g in the list is group g, and the level manager receives the list in this order.
    groups.emplace_back(group);
  }
  return groups;
}

// ---- screens ---------------------------------------------------------------------------------

GameObject* Panel(GameObject& parent, const std::string& name, bool shown) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  // A hidden panel is made inactive before the caller adds anything to it, so scripts placed on it
  // can be set up before they start.
  go->SetActive(shown);
  return go;
}

platform::Text* Label(GameObject& parent, const std::string& name, const std::string& text = "") {
  GameObject* go = Panel(parent, name, true);
  auto* label = go->AddComponent<platform::Text>();
  label->text = text;
  return label;
}

// The name serves as both the object's name and the visible caption. The click is delivered to
// `target` by method name, so that script has to bind `method` in its call table.
platform::Button* MakeButton(GameObject& parent, const std::string& name, platform::Behaviour& target,
                             const char* method) {
  GameObject* go = Panel(parent, name, true);
  go->AddComponent<platform::Image>();
  auto* button = go->AddComponent<platform::Button>();
  button->onClick.AddListener(target, method);
  Label(*go, name + " Text", name);
  return button;
}

// The statistics rows of an end menu.
struct MenuTexts {
  Ref<platform::Text> kills, time, headShots, level, money;
};
// Values in a braced list are evaluated left to right, so the labels are created in the order of
// the struct's fields. A reordered field needs the same change here.
MenuTexts EndMenuTexts(GameObject& menu) {
  return {Label(menu, "Enemies Killed"), Label(menu, "Time"), Label(menu, "Head Shots"), Label(menu, "Level Name"),
          Label(menu, "Money Gained")};
}

// The pop-up is inactive from the start, so its script has its panel assigned before it can run.
GameObject* PopUp(GameObject& canvas, const std::string& name) {
  GameObject* popup = Panel(canvas, name, false);
  auto* mover = popup->AddComponent<EnemyKilled_ScorePopup>();
  mover->popUPpanal = popup;
  return popup;
}

// The in-mission settings: quality, frame rate, sound and the two look sliders.
void MakeSettings(GameObject& panel) {
  auto* settings = panel.AddComponent<Setting_script>();
  auto* quality = Panel(panel, "Quality", true)->AddComponent<platform::Dropdown>();
  quality->AddOptions(platform::QualitySettings::names());
  // Attached after the options are filled, so that filling them cannot call SetQuality.
  quality->onValueChanged.AddListener(*settings, "SetQuality");
  settings->QualityDropDown = quality;
  auto* frameRate = Panel(panel, "Frame Rate", true)->AddComponent<platform::Dropdown>();
  // The dropdown reports the position of the choice, not the number shown, so the order here has
  // to agree with SetFrameRate.
  frameRate->AddOptions({"15", "20", "30", "60"});
  frameRate->onValueChanged.AddListener(*settings, "SetFrameRate");
  settings->FrameRateDropDown = frameRate;
  auto* sensitivity = Panel(panel, "Sensitivity", true)->AddComponent<platform::Slider>();
  sensitivity->minValue = 0.1f;
  sensitivity->maxValue = 10.0f;
  // Attached after the range is set, because a new minimum or maximum may clamp the value and
  // would then call the script while the panel is still being built.
  sensitivity->onValueChanged.AddListener(*settings, "AdjustSliderSensitivity");
  settings->SensitivitySliderValue = sensitivity;
  auto* smoothness = Panel(panel, "Smoothness", true)->AddComponent<platform::Slider>();
  smoothness->minValue = 0.0f;
  smoothness->maxValue = 1.0f;
  smoothness->onValueChanged.AddListener(*settings, "AdjustSliderSmoothness");
  settings->SmoothnessSliderValue = smoothness;
  MakeButton(panel, "Mute", *settings, "mute");
}

// Creates the screens and stores their parts in the manager's fields. The HUD and the two fade
// images are shown from the start; the pop-ups, menus and other panels are hidden.
void MakeScreens(LevelManager& m) {
  GameObject* canvas = GameObject::Create("Canvas");

  GameObject* hud = Panel(*canvas, "HUD", true);
  m.EnimiesText = Label(*hud, "Enemies Text");
  m.TimeText = Label(*hud, "Time Text");
  auto* grenades = hud->AddComponent<Gernade_Script>();
  // Must be the number of the grenade weapon in the player template, which starts with no
  // ammunition.
  grenades->weaponNumber = MissionPlayer::kGrenadeNumber;
  grenades->RemainingGrenades = Label(*hud, "Remaining Grenades");
  auto* health = hud->AddComponent<HealthButton_Script>();
  // The script holds the button and is also the target of its click.
  health->HealthButton = MakeButton(*hud, "Health Button", *health, "addhealth");
  health->RemainingHealthPacks = Label(*hud, "Remaining Health Packs");
  Panel(*hud, "Touch Controls", true)->AddComponent<platform::TouchControls>();
  MakeButton(*hud, "Pause Button", m, "PauseButtonClicked");
  MakeButton(*hud, "Inventory Button", m, "InventoryButtonPressed");

  GameObject* killPopUp = PopUp(*canvas, "Enemy Killed PopUp");
  m.EnemyKilled_PopUp = killPopUp;
  m.EnemyKilled_PopUpText = Label(*killPopUp, "Enemy Killed Text");
  GameObject* headShot = PopUp(*canvas, "Head Shot PopUp");
  // This text is fixed, so the label is not handed to the manager as the kill pop-up's label is.
  Label(*headShot, "Head Shot Text", "Head Shot");
  m.HeadShotPopUP = headShot;

  GameObject* fadeOut = Panel(*canvas, "Fade Out Image", true);
  m.fadeOutImage = fadeOut->AddComponent<platform::Image>();
  // Both fade images begin black, so the mission opens covered until they are faded or hidden.
  m.fadeOutImage->color = platform::Color::black();
  GameObject* fadeIn = Panel(*canvas, "Fade In Image", true);
  m.FadeInImage = fadeIn;
  m.fadeInImage = fadeIn->AddComponent<platform::Image>();
  m.fadeInImage->color = platform::Color::black();
  m.OutOfTime = Panel(*canvas, "Out Of Time", false);
  Label(*m.OutOfTime, "Out Of Time Text", "Out of time");

  GameObject* lose = Panel(*canvas, "Lose Menu", false);
  m.LoseMenu = lose;
  // The lose and won menus have the same rows but separate objects, so each set goes to its own
  // fields of the manager.
  const MenuTexts lost = EndMenuTexts(*lose);
  m.EnimiesKilledLoseMenuText = lost.kills;
  m.TimeLoseMenuText = lost.time;
  m.HeadShotLoseMenuText = lost.headShots;
  m.LevelNameLoseMenuText = lost.level;
  m.MoneyGainedTextLoseMenu = lost.money;
  MakeButton(*lose, "Retry", m, "RetryButtonPressed");
  MakeButton(*lose, "Menu", m, "menuButtonPressed");

  GameObject* won = Panel(*canvas, "Won Menu", false);
  m.WonMenu = won;
  const MenuTexts win = EndMenuTexts(*won);
  m.EnimiesKilledWonMenuText = win.kills;
  m.TimeWonMenuText = win.time;
  m.HeadShotWonMenuText = win.headShots;
  m.LevelNameWonMenuText = win.level;
  m.MoneyGainedTextWonMenu = win.money;
  // Offered on this menu alone; the lose menu has just Retry and Menu.
  MakeButton(*won, "Continue", m, "ContinueButtonPressed");
  MakeButton(*won, "Retry", m, "RetryButtonPressed");
  MakeButton(*won, "Menu", m, "menuButtonPressed");

  GameObject* pause = Panel(*canvas, "Pause Menu", false);
  m.PauseMenu = pause;
  MakeButton(*pause, "Resume", m, "ResumeButtonPressed");
  MakeButton(*pause, "Restart", m, "RestartButtonPressed");
  MakeButton(*pause, "Settings", m, "SettingButtonPressed");
  MakeButton(*pause, "Main Menu", m, "MainMenuButtonPressed");

  GameObject* settings = Panel(*canvas, "Setting Panel", false);
  m.SettingPanal = settings;
  MakeSettings(*settings);
  // Goes to the manager, while the other controls of this panel call the settings script.
  MakeButton(*settings, "Back", m, "SettingBackButtonPressed");

  GameObject* inventory = Panel(*canvas, "Inventory Panel", false);
  m.InventoryPanal = inventory;
  // Found by name at run time, so the spelling has to follow the manager's method exactly.
  MakeButton(*inventory, "Cancel", m, "CanalButtonPressed");
  auto* restart = inventory->AddComponent<RestartScene>();
  // Calls the restart script on this panel, not the manager's RestartButtonPressed that the pause
  // menu uses.
  MakeButton(*inventory, "Restart Scene", *restart, "Restart");
}

}  // namespace

// Builds the mission and returns its level manager. The player's resource is registered before the
// spawn point is created, and the manager has its enemy groups before the screens are wired to it.
LevelManager* MissionScene::Build() {
  MakeField();
  MissionPlayer::RegisterTemplate();
  const std::vector<Ref<GameObject>> locations = MakeSpawnLocations();
  auto* spawner = GameObject::Create("Spawn Point")->AddComponent<SpawnPoint>();
  spawner->spawnLocations = locations;

  GameObject* bullet = MakeBulletTemplate("Enemy Bullet", kEnemyBulletDamage, "ApplyDamage");
  MakePool(bullet);
  auto* manager = GameObject::Create("Level Manager")->AddComponent<LevelManager>();
  manager->EnemySpawner = MakeEnemyGroups(bullet);
  MakeScreens(*manager);
  return manager;
}

void MissionScene::Register() {
  // Missions count from 1, up to and including kMissionCount. The lambda captures nothing, so the
  // builder is the same for each name and the mission number is not passed to it.
  for (int n = 1; n <= kMissionCount; ++n)
    platform::SceneManager::RegisterScene("Mission" + std::to_string(n), [] { Build(); });
}

}  // namespace game
