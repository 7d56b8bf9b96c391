#pragma once
// The mission manager of every mission scene. At its start it loads the saved variables, resets the
// mission's shared counters, fades the scene in and reads from the level name which enemy group to
// wake, how many kills win and how many seconds the player has. Every frame it writes the clock,
// the kill counter and the end menus' statistics, saves, counts down and tests for the end: won
// when the kills reach the target in time (one to three stars by the time left), lost when the clock
// runs out. It also carries the in-mission menus' buttons.
//
// The mission ends once: the won, lost and player-death paths share one latch, so the profile is
// written once, one end routine runs, `paused` is toggled once and one ad is asked for.
//
// Per frame: thirteen short texts rewritten (each fits a string's inline buffer, so no allocation)
// and one save of the saved variables.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class LevelManager : public platform::Behaviour {
 public:
  template <class T>
  using Ref = platform::Ref<T>;
  using GameObject = platform::GameObject;
  using Text = platform::Text;

  // Authored settings; every reference may be empty (that part of the screen is then left alone).
  Ref<GameObject> InventoryPanal;     // shown and hidden by the inventory buttons
  float time = 0.0f;                  // seconds left; set at start from the mission table, counted down
  int randomEnimes = 0;               // kill target; set at start from the mission table
  Ref<platform::Image> fadeOutImage;  // fades to transparent over the first 3 s
  Ref<platform::Image> fadeInImage;   // transparent at start, fades to opaque when the mission ends
  Ref<GameObject> FadeInImage;        // object of the end fade; hidden when an end menu shows
  Ref<GameObject> OutOfTime;          // notice shown with the lost menu when the clock runs out
  Ref<Text> EnimiesText, TimeText;    // in-play kill counter and clock
  Ref<Text> EnimiesKilledLoseMenuText, TimeLoseMenuText, HeadShotLoseMenuText, LevelNameLoseMenuText,
      MoneyGainedTextLoseMenu;
  Ref<Text> EnimiesKilledWonMenuText, TimeWonMenuText, HeadShotWonMenuText, LevelNameWonMenuText,
      MoneyGainedTextWonMenu;
  Ref<Text> EnemyKilled_PopUpText;
  Ref<GameObject> EnemyKilled_PopUp, HeadShotPopUP;
  Ref<GameObject> LoseMenu, WonMenu, PauseMenu, SettingPanal;
  // The enemy groups: entry g is an inactive object holding the enemies of group g (0 to 14).
  std::vector<Ref<GameObject>> EnemySpawner;

  // Shared by the whole game, reached without a manager; reset at each mission's start.
  static inline bool paused = false;      // toggled when an end menu shows
  static inline int EnimesToKill = 0;     // enemies killed so far in this mission (not those left)
  static inline int HeadShots = 0;        // head-shot kills in this mission
  static inline int moneyGainedText = 0;  // reward of the most recent kill; kept across missions
  // The current scene's pop-ups and lost menu; cleared when their manager goes.
  static inline Ref<GameObject> EnemyKilled_PopUp1;
  static inline Ref<GameObject> HeadShotPopUP1;
  static inline Ref<GameObject> LoseMenu1;

  static constexpr float kOpeningFade = 3.0f;  // seconds
  static constexpr float kEndFade = 1.0f;      // seconds, also the wait before an end menu shows
  static constexpr float kButtonWait = 0.1f;   // seconds a menu button waits before it acts
  static constexpr float kThreeStars = 80.0f;  // seconds left at the win, at least
  static constexpr float kTwoStars = 40.0f;
  static constexpr int kKillRewardMin = 30;  // a kill pays 30 to 70, both included
  static constexpr int kKillRewardMax = 70;

  void BindCalls(platform::CallTable& table) override;
  // Installs the kit's hooks that count kills and end the mission at the player's death.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void FadeOut();  // `fadeOutImage` to transparent over 3 s (scaled)
  void FadeIn();   // `fadeInImage` to opaque over 1 s (scaled)
  platform::Routine Co_waitToShowWonMenu();
  platform::Routine Co_waitToShowLoseMenu();

  // Buttons. Every one that leaves or reloads the scene sets the time scale to 1 first, so the next
  // scene's waits run.
  void menuButtonPressed();
  void ContinueButtonPressed();  // the next mission; after the last one, the level menu
  void RetryButtonPressed();
  void InventoryButtonPressed();
  void CanalButtonPressed();
  void PauseButtonClicked();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void SettingButtonPressed();
  void SettingBackButtonPressed();
  void MainMenuButtonPressed();
  void RequestRating() {}
  void ShareURL() {}

  platform::Routine Co_CanalButtonPressed();
  platform::Routine Co_ResumeButtonPressed();
  platform::Routine Co_RestartButtonPressed();
  platform::Routine Co_SettingButtonPressed();
  platform::Routine Co_SettingBackButtonPressed();
  platform::Routine Co_MainMenuButtonPressed();

  // What the combatants' death handling reports.
  // An enemy died: a reward of 30 to 70 is paid and saved, the kill pop-up shows, the kill counts.
  static void EnemyKilled();
  // A head shot killed: counted, and the head-shot pop-up shows.
  static void HeadShotKilled();
  // The player's death fade has completed: unless the mission has already ended, the lost menu (without
  // the out-of-time notice or the mission's own fade), the ad and the pause.
  static void PlayerDeathFaded();

  // Whether this mission has ended (won, lost or the player dead).
  static bool MissionEnded() { return ended_; }

 private:
  // Claims the end of the mission; false when it had already ended.
  static bool ClaimEnd();
  static void ShowEndMenu(const Ref<GameObject>& menu);
  void SetUpFromTable();
  void WriteTexts();
  void TestForEnd();
  void Won();
  void Lost();
  // Leaving or reloading: the money gained is forgotten and the variables saved.
  static void ForgetMoneyGained();

  static inline bool ended_ = false;
};

}  // namespace game
