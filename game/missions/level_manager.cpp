/*
 * Carries a mission from scene start to its end menu. Start takes the kill target and time limit
 * for the level, and Update then writes the texts, counts down and tests for an ending. Kills and
 * the player's death arrive through static methods, which work on shared counters and object
 * handles that Start has to set first. The first ending claims ended_ and leads to ShowEndMenu,
 * which stops time. Menu buttons set time running again because their short waits use scaled time.
 */
#include "game/missions/level_manager.h"

#include <string>

#include "game/ads/video_ad_manager.h"
#include "game/missions/mission_hooks.h"
#include "game/missions/mission_table.h"
#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/kit/level_profile.h"
#include "platform/kit/level_select.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Ref;

// The same name selects the mission row, the profile entry and the next level, which keeps all
// three on one mission.
std::string CurrentLevelName() { return platform::LevelSelect::CurrentLevelName(); }

void SetActive(const Ref<GameObject>& obj, bool value) {
  if (obj) obj->SetActive(value);
}

void SetText(const Ref<platform::Text>& label, const std::string& value) {
  if (label) label->text = value;
}

void Unpause() { platform::Time::timeScale = 1.0f; }
// At scale 0 the frame time is 0 too, so the mission clock stands still and scaled waits do not
// advance.
void Pause() { platform::Time::timeScale = 0.0f; }

}  // namespace

void LevelManager::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("FadeOut", &LevelManager::FadeOut);
  table.Bind("FadeIn", &LevelManager::FadeIn);
  table.Bind("menuButtonPressed", &LevelManager::menuButtonPressed);
  table.Bind("ContinueButtonPressed", &LevelManager::ContinueButtonPressed);
  table.Bind("RetryButtonPressed", &LevelManager::RetryButtonPressed);
  table.Bind("InventoryButtonPressed", &LevelManager::InventoryButtonPressed);
  table.Bind("CanalButtonPressed", &LevelManager::CanalButtonPressed);
  table.Bind("PauseButtonClicked", &LevelManager::PauseButtonClicked);
  table.Bind("ResumeButtonPressed", &LevelManager::ResumeButtonPressed);
  table.Bind("RestartButtonPressed", &LevelManager::RestartButtonPressed);
  table.Bind("SettingButtonPressed", &LevelManager::SettingButtonPressed);
  table.Bind("SettingBackButtonPressed", &LevelManager::SettingBackButtonPressed);
  table.Bind("MainMenuButtonPressed", &LevelManager::MainMenuButtonPressed);
  table.Bind("RequestRating", &LevelManager::RequestRating);
  table.Bind("ShareURL", &LevelManager::ShareURL);
}

void LevelManager::Awake() { InstallMissionHooks(); }

void LevelManager::Start() {
  SavedVariables::Load();
  // These shared copies let the static report methods reach this scene's objects without a manager
  // instance.
  LoseMenu1 = LoseMenu;
  EnemyKilled_PopUp1 = EnemyKilled_PopUp;
  HeadShotPopUP1 = HeadShotPopUP;
  paused = false;
  EnimesToKill = 0;
  HeadShots = 0;
  // The latch is static and outlives the scene; left set from the last mission, it would keep this
  // one from ending.
  ended_ = false;
  FadeOut();
  if (fadeInImage) fadeInImage->SetAlpha(0.0f);
  SetUpFromTable();
}

void LevelManager::SetUpFromTable() {
  const std::string level = CurrentLevelName();
  const std::optional<MissionRow> row = MissionRowOf(level);
  if (!row) {
    // A level without a row still gets a target and a time, but no enemy group is woken on this
    // path.
    randomEnimes = platform::Random::Range(kFallbackKillsMin, kFallbackKillsEnd);
    time = kFallbackTime;
    return;
  }
  const size_t g = static_cast<size_t>(row->group);
  // The cast makes a negative group a huge index, so it fails the size test and takes the warning
  // branch.
  if (g < EnemySpawner.size() && EnemySpawner[g]) {
    EnemySpawner[g]->SetActive(true);
  } else {
    platform::Debug::LogWarning("LevelManager: " + level + " needs enemy group " + std::to_string(row->group) +
                                " but EnemySpawner holds no object there; no enemies wake");
  }
  randomEnimes = row->killTarget;
  time = row->timeLimit;
}

void LevelManager::OnDestroy() {
  // The shared handles would read as empty anyway; clearing them keeps a later scene from seeing
  // another scene's objects should a slot be reused before the next mission starts.
  if (LoseMenu1 == LoseMenu) LoseMenu1.reset();
  if (EnemyKilled_PopUp1 == EnemyKilled_PopUp) EnemyKilled_PopUp1.reset();
  if (HeadShotPopUP1 == HeadShotPopUP) HeadShotPopUP1.reset();
}

void LevelManager::Update() {
  WriteTexts();
  // Subtracted before the test below, so an ending is judged on the time left after this frame.
  time -= platform::Time::deltaTime;
  TestForEnd();
}

void LevelManager::WriteTexts() {
  const std::string clock = MissionClock(time);
  SetText(EnemyKilled_PopUpText, "Kill +" + std::to_string(moneyGainedText));
  const std::string gained = std::to_string(Variables::playerMoneyGained);
  SetText(MoneyGainedTextLoseMenu, gained);
  SetText(MoneyGainedTextWonMenu, gained);
  SavedVariables::SaveVariables();
  const std::string kills = std::to_string(EnimesToKill);
  SetText(EnimiesKilledLoseMenuText, kills);
  SetText(EnimiesKilledWonMenuText, kills);
  SetText(TimeLoseMenuText, clock);
  SetText(TimeWonMenuText, clock);
  const std::string heads = std::to_string(HeadShots);
  SetText(HeadShotLoseMenuText, heads);
  SetText(HeadShotWonMenuText, heads);
  const std::string level = CurrentLevelName();
  SetText(LevelNameLoseMenuText, level);
  SetText(LevelNameWonMenuText, level);
  SetText(EnimiesText, kills + " / " + std::to_string(randomEnimes));
  SetText(TimeText, clock);
}

void LevelManager::TestForEnd() {
  if (ended_) return;
  // Exactly 0 s left can still win. If the last needed kill comes in the frame that takes the
  // clock to -0.01, the mission is lost.
  if (time >= 0.0f && EnimesToKill >= randomEnimes) Won();
  else if (time < 0.0f) Lost();
  // A time that is not a number passes neither test and ends nothing.
}

void LevelManager::Won() {
  if (!ClaimEnd()) return;
  const std::string level = CurrentLevelName();
  // Only ever set: a replay with fewer stars keeps the earlier ones.
  platform::LevelProfile::SetBool(level, "star_1", true);
  // The limits are inclusive: 85 s left earns three stars, 40 s two and 39 s one.
  if (time >= kTwoStars) platform::LevelProfile::SetBool(level, "star_2", true);
  if (time >= kThreeStars) platform::LevelProfile::SetBool(level, "star_3", true);
  // Recorded before the fade begins, so leaving the scene during the wait does not skip it.
  platform::LevelProfile::SetCompleted(level);
  FadeIn();
  StartCoroutine(Co_waitToShowWonMenu());
}

void LevelManager::Lost() {
  if (!ClaimEnd()) return;
  FadeIn();
  StartCoroutine(Co_waitToShowLoseMenu());
}

// The first caller gets true and owns the ending; later ones get false until Start clears the
// latch. If the player dies during the fade after a win, PlayerDeathFaded gets false and no lost
// menu appears over the win.
bool LevelManager::ClaimEnd() {
  if (ended_) return false;
  ended_ = true;
  return true;
}

void LevelManager::ShowEndMenu(const Ref<GameObject>& menu) {
  SetActive(menu, true);
  VideoAdManager::showVideoAd();
  // Start leaves this false, so the toggle makes it true and time stops. Were it already true,
  // time would keep running.
  paused = !paused;
  if (paused) Pause();
}

void LevelManager::FadeOut() {
  if (fadeOutImage) fadeOutImage->CrossFadeAlpha(0.0f, kOpeningFade, false);
}

void LevelManager::FadeIn() {
  if (fadeInImage) fadeInImage->CrossFadeAlpha(1.0f, kEndFade, false);
}

platform::Routine LevelManager::Co_waitToShowWonMenu() {
  // As long as the fade itself, so the menu appears once the image is opaque. Time must still run
  // here, which is why the pause waits for ShowEndMenu.
  co_await platform::WaitForSeconds(kEndFade);
  SetActive(FadeInImage, false);
  ShowEndMenu(WonMenu);
}

platform::Routine LevelManager::Co_waitToShowLoseMenu() {
  co_await platform::WaitForSeconds(kEndFade);
  SetActive(FadeInImage, false);
  SetActive(OutOfTime, true);
  ShowEndMenu(LoseMenu);
}

void LevelManager::EnemyKilled() {
  // The upper bound is exclusive, hence the + 1: passing 71 lets 70 be drawn.
  const int reward = platform::Random::Range(kKillRewardMin, kKillRewardMax + 1);
  moneyGainedText = reward;
  SetActive(EnemyKilled_PopUp1, true);
  Variables::playerMoney += reward;
  // A reward of 50 raises both sums, but ForgetMoneyGained later zeroes just this one, so the
  // player keeps the money.
  Variables::playerMoneyGained += reward;
  SavedVariables::SaveVariables();
  // Raises the count and no more; the win is noticed by TestForEnd in a manager's Update.
  ++EnimesToKill;
}

void LevelManager::HeadShotKilled() {
  // Pays nothing and leaves the kill count alone, as both belong to EnemyKilled.
  ++HeadShots;
  SetActive(HeadShotPopUP1, true);
}

void LevelManager::PlayerDeathFaded() {
  // Uses the shared handle because a static method has no LoseMenu of its own. If the handle is
  // empty, the ad and the pause still follow.
  if (ClaimEnd()) ShowEndMenu(LoseMenu1);
}

void LevelManager::ForgetMoneyGained() {
  Variables::playerMoneyGained = 0;
  SavedVariables::SaveVariables();
}

void LevelManager::menuButtonPressed() {
  Unpause();
  platform::LevelSelect::LoadLevel("LevelMenu");
  ForgetMoneyGained();
}

void LevelManager::ContinueButtonPressed() {
  Unpause();
  // After the last mission there is no next one: back to the level menu.
  if (platform::LevelSelect::NextLevelName(CurrentLevelName()).empty()) platform::LevelSelect::LoadLevel("LevelMenu");
  else platform::LevelSelect::LoadNextLevelAsync();
  ForgetMoneyGained();
}

void LevelManager::RetryButtonPressed() {
  Unpause();
  // Loads the active scene again, whose Start then resets the counters, the clock and the latch.
  platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name);
  ForgetMoneyGained();
}

void LevelManager::InventoryButtonPressed() {
  SetActive(InventoryPanal, true);
  Pause();
}

void LevelManager::CanalButtonPressed() {
  StartCoroutine(Co_CanalButtonPressed());
  // The routine just started waits on scaled time, so the panel would stay open if the scale
  // remained 0.
  Unpause();
}

void LevelManager::PauseButtonClicked() {
  SetActive(PauseMenu, true);
  Pause();
}

void LevelManager::ResumeButtonPressed() {
  StartCoroutine(Co_ResumeButtonPressed());
  Unpause();
}

void LevelManager::RestartButtonPressed() {
  StartCoroutine(Co_RestartButtonPressed());
  // The reload comes after the routine's 0.1 s wait, so the money gained is zeroed and saved
  // before the scene goes.
  ForgetMoneyGained();
  Unpause();
}

// Leaves the time scale to the routine, which has to stop time again after its wait.
void LevelManager::SettingButtonPressed() { StartCoroutine(Co_SettingButtonPressed()); }

void LevelManager::SettingBackButtonPressed() { StartCoroutine(Co_SettingBackButtonPressed()); }

void LevelManager::MainMenuButtonPressed() {
  StartCoroutine(Co_MainMenuButtonPressed());
  ForgetMoneyGained();
  Unpause();
}

platform::Routine LevelManager::Co_CanalButtonPressed() {
  co_await platform::WaitForSeconds(kButtonWait);
  SetActive(InventoryPanal, false);
}

platform::Routine LevelManager::Co_ResumeButtonPressed() {
  co_await platform::WaitForSeconds(kButtonWait);
  SetActive(PauseMenu, false);
}

platform::Routine LevelManager::Co_RestartButtonPressed() {
  co_await platform::WaitForSeconds(kButtonWait);
  platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name);
}

platform::Routine LevelManager::Co_SettingButtonPressed() {
  // Time runs just long enough for the wait to finish, which costs the mission clock about 0.1 s.
  // It is stopped again before the panels swap, so the mission stays paused behind the settings.
  Unpause();
  co_await platform::WaitForSeconds(kButtonWait);
  Pause();
  SetActive(SettingPanal, true);
  SetActive(PauseMenu, false);
}

platform::Routine LevelManager::Co_SettingBackButtonPressed() {
  Unpause();
  co_await platform::WaitForSeconds(kButtonWait);
  // Restores the pause, since the player returns to the pause menu and not to play.
  Pause();
  SetActive(SettingPanal, false);
  SetActive(PauseMenu, true);
}

platform::Routine LevelManager::Co_MainMenuButtonPressed() {
  // Relies on the caller's Unpause; from the pause menu the scale is 0 and this wait would not
  // end.
  co_await platform::WaitForSeconds(kButtonWait);
  platform::LevelSelect::LoadLevel("MainMenu");
}

}  // namespace game
