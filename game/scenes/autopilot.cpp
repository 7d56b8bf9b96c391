/*
 * Plays one mission by pressing the game's own buttons and steering the player, a small step per
 * frame. Update picks the handler from the active scene's name; the splash matches none and is
 * simply waited out. Presses are spaced by nextPress_, and pressStep_ remembers how far the
 * current menu has come. The level menu is visited twice: with an empty result it opens the
 * mission, with a filled one it logs the summary and quits. Between the visits InMission fights
 * until a won or lost menu shows and NoteResult fills the result.
 */
#include "game/scenes/autopilot.h"

#include <algorithm>
#include <vector>

#include "agents/combat/health.h"
#include "game/missions/level_manager.h"
#include "game/save/variables.h"
#include "platform/core/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/touch_controls.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_list.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_query.h"

namespace game {

namespace {

constexpr int kMissionCount = 100;
constexpr int kMissionsPerWorld = 50;
constexpr float kPressGap = 0.5f;     // unscaled seconds between two presses, as a player would take
constexpr float kHeadHeight = 1.72f;  // above an agent's feet
constexpr int kRifle = 0;             // the weapon number of the player's rifle

std::string MissionName(int n) { return "Mission" + std::to_string(n); }

// Mission 1 is open from the start; any other opens once the one before it is completed, so 51
// needs Mission50.
bool IsOpen(int n) { return n == 1 || platform::LevelProfile::IsCompleted(MissionName(n - 1)); }

// Presses the button by label or name when it can be pressed now.
bool Press(const std::string& button) {
  // False when the button is missing, cannot be pressed or the press fails, so callers advance
  // only on a press that worked.
  platform::Button* b = platform::UIQuery::FindButton(button);
  return b && b->IsInteractable() && platform::UIQuery::Press(button);
}

}  // namespace

Autopilot* Autopilot::Start(int mission) {
  platform::GameObject* go = platform::GameObject::Create("Autopilot");
  // Marked before the splash is loaded; otherwise that load would remove the pilot along with the
  // scene it was made in.
  platform::DontDestroyOnLoad(go);
  auto* pilot = go->AddComponent<Autopilot>();
  pilot->mission = mission;
  platform::SceneManager::LoadScene("Splash");
  return pilot;
}

std::string Autopilot::ChooseMission() const {
  int wanted = mission;
  if (wanted < 1 || wanted > kMissionCount) {
    // The search stops at kMissionCount, so with everything completed Mission100 is played again.
    wanted = 1;
    while (wanted < kMissionCount && platform::LevelProfile::IsCompleted(MissionName(wanted))) ++wanted;
  }
  // Steps down to an open mission and ends at Mission1 at the latest. Asking for 10 with only 1 to
  // 3 completed gives Mission4.
  int open = wanted;
  while (open > 1 && !IsOpen(open)) --open;
  if (open != wanted)
    platform::Debug::Log("Autopilot: " + MissionName(wanted) + " is locked; playing " + MissionName(open) +
                         ", the highest open mission");
  return MissionName(open);
}

void Autopilot::Update() {
  if (finished_) return;
  const platform::Scene active = platform::SceneManager::GetActiveScene();
  const std::string& scene = active.name;
  // A change of scene restarts the press sequence and waits one gap, so the new screen is not
  // pressed in the frame it first appears.
  if (scene != pressedIn_) {
    pressedIn_ = scene;
    pressStep_ = 0;
    nextPress_ = platform::Time::unscaledTime + kPressGap;
  }
  if (scene == "MainMenu") InMainMenu();
  else if (scene == "LevelMenu") InLevelMenu();
  else if (scene.starts_with("Mission")) InMission(scene);
}

void Autopilot::InMainMenu() {
  if (platform::Time::unscaledTime < nextPress_) return;
  static const char* const kPresses[] = {"Play", "Start"};
  if (pressStep_ >= static_cast<int>(std::size(kPresses))) return;
  // The step moves on only when the press worked, so a Play button that is not ready is tried
  // again half a second later.
  if (Press(kPresses[pressStep_])) ++pressStep_;
  nextPress_ = platform::Time::unscaledTime + kPressGap;
}

void Autopilot::InLevelMenu() {
  if (platform::Time::unscaledTime < nextPress_) return;
  nextPress_ = platform::Time::unscaledTime + kPressGap;
  if (!summary_.result.empty()) {
    // Back from the mission: the run is over.
    finished_ = true;
    platform::Debug::Log("Autopilot: " + SummaryLine());
    platform::Application::Quit();
    return;
  }
  // Chosen once and kept, so the world and the icon pressed on different passes belong to the same
  // mission.
  if (summary_.mission.empty()) summary_.mission = ChooseMission();
  // Drops the seven letters of "Mission": "Mission51" gives 51, which lies in World 2.
  const int n = std::stoi(summary_.mission.substr(7));
  const std::string world = n <= kMissionsPerWorld ? "World 1" : "World 2";
  // World and icon are pressed on separate passes, a gap apart; at step 2 nothing more is pressed
  // while the mission loads.
  if (pressStep_ == 0 && Press(world)) {
    pressStep_ = 1;
  } else if (pressStep_ == 1 && Press(summary_.mission)) {
    pressStep_ = 2;
    // Read as the mission is opened, before play can change it.
    summary_.moneyBefore = Variables::playerMoney;
  }
}

void Autopilot::InMission(const std::string& scene) {
  LevelManager* manager = platform::FindObjectOfType<LevelManager>();
  if (!manager) return;
  // Applies when the mission scene was entered without a choice made in the level menu.
  if (summary_.mission.empty()) summary_.mission = scene;
  if (summary_.result.empty()) {
    if (manager->WonMenu && manager->WonMenu->activeInHierarchy()) NoteResult(*manager, true);
    else if (manager->LoseMenu && manager->LoseMenu->activeInHierarchy()) NoteResult(*manager, false);
    else Fight(*manager);
    return;
  }
  // With the result noted, Menu is tried at every gap until the scene changes.
  if (platform::Time::unscaledTime < nextPress_) return;
  nextPress_ = platform::Time::unscaledTime + kPressGap;
  Press("Menu");
}

void Autopilot::NoteResult(LevelManager& manager, bool won) {
  (void)manager;
  summary_.result = won ? "won" : "lost";
  summary_.kills = LevelManager::EnimesToKill;
  summary_.headShots = LevelManager::HeadShots;
  summary_.stars = 0;
  // A loss counts no stars, even if the profile holds some from an earlier win.
  for (int s = 1; s <= 3; ++s)
    if (won && platform::LevelProfile::GetBool(summary_.mission, "star_" + std::to_string(s))) ++summary_.stars;
  summary_.moneyAfter = Variables::playerMoney;
  nextPress_ = platform::Time::unscaledTime + kPressGap;
}

void Autopilot::Fight(LevelManager& manager) {
  platform::TouchControls* touch = platform::TouchControls::Active();
  // Cleared first, so every early return below leaves the player standing instead of walking on
  // with the last frame's stick.
  if (touch) touch->moveStick = {0.0f, 0.0f};
  const platform::CameraControl* control = platform::CameraControl::OnMainCamera();
  if (!control || !control->playerObj || !control->weaponObj) return;
  auto* player = control->playerObj->GetComponent<platform::FPSPlayer>();
  if (!player || player->dead) return;
  // With a maximum of 100 and the default share of 0.4, a pack is used below 40 points, and it is
  // counted only if the button took the press.
  if (player->hitPoints < player->maximumHitPoints * healthPackBelow && Variables::totalHealthPacks > 0 &&
      Press("Health Button"))
    ++summary_.healthPacksUsed;

  auto* list = control->weaponObj->GetComponentInChildren<platform::WeaponList>(true);
  platform::Weapon* rifle = list ? list->FindByNumber(kRifle) : nullptr;
  if (!rifle) return;
  const platform::Vector3 from = rifle->transform().position();
  const vandrel::Health* target = nullptr;
  float best = platform::Mathf::Infinity;
  // Inactive groups are skipped, so enemies not yet woken are never targets. Distance is measured
  // from the rifle, and on a tie the first one found is kept.
  for (const auto& group : manager.EnemySpawner) {
    if (!group || !group->activeSelf()) continue;
    for (const vandrel::Health* h : group->GetComponentsInChildren<vandrel::Health>()) {
      const float d = platform::Vec3::Distance(from, h->transform().position());
      if (h->alive && d < best) {
        target = h;
        best = d;
      }
    }
  }
  if (!target) return;
  const platform::Vector3 head = target->transform().position() + platform::Vector3(0, kHeadHeight, 0);
  // A clear shot: the first thing on the line to the head is the target itself.
  platform::RaycastHit hit;
  const bool clear = platform::Physics::Linecast(from, head, hit) && hit.collider &&
                     hit.collider->transform().IsChildOf(target->transform());
  // With the default distances, a visible enemy 30 units away is both approached and shot at, one
  // at 50 is only approached, and one at 10 is shot at from a standstill. A blocked enemy is
  // approached at any distance and not shot at.
  if (!clear || best > engageDistance) {
    // Walk toward the enemy with the move stick, as a thumb would.
    platform::Transform& body = player->transform();
    platform::Vector3 way = head - body.position();
    way.y = 0.0f;
    way = platform::Vec3::Normalize(way);
    // The stick is relative to the player, so the world direction is projected on the body's right
    // and forward axes: an enemy straight to the right gives about (1, 0).
    if (touch) touch->moveStick = {platform::Vec3::Dot(way, body.right()), platform::Vec3::Dot(way, body.forward())};
  }
  if (!clear || best > range) return;
  rifle->transform().LookAt(head);
  if (rifle->bulletsLeft == 0) rifle->Reload();
  rifle->Fire();
}

std::string Autopilot::SummaryLine() const {
  std::string line = summary_.mission.empty() ? std::string("no mission") : summary_.mission;
  line += " " + (summary_.result.empty() ? std::string("unfinished") : summary_.result);
  line += ", " + std::to_string(summary_.stars) + (summary_.stars == 1 ? " star" : " stars");
  line += ", " + std::to_string(summary_.kills) + (summary_.kills == 1 ? " kill" : " kills");
  line += " (" + std::to_string(summary_.headShots) + (summary_.headShots == 1 ? " head shot)" : " head shots)");
  // moneyAfter is filled only with the result, so an unfinished run shows the current money.
  line += ", money " + std::to_string(summary_.moneyBefore) + " -> " +
          std::to_string(summary_.result.empty() ? Variables::playerMoney : summary_.moneyAfter);
  line += ", " + std::to_string(summary_.healthPacksUsed) +
          (summary_.healthPacksUsed == 1 ? " health pack used" : " health packs used");
  return line;
}

}  // namespace game
