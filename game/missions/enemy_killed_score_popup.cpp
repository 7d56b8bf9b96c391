/*
 * Moves the pop-up each frame while a timed routine waits to return it to its start and hide its
 * panel. rising_ links the two: StartRise sets it, the routine clears it, and Update begins
 * another rise when it is clear and the panel shows.
 */
#include "game/missions/enemy_killed_score_popup.h"

#include "platform/core/time.h"

namespace game {

void EnemyKilled_ScorePopup::Start() {
  if (popUPpanal) popUPpanal->SetActive(true);
  startpoint_ = transform().position();
  StartRise();
}

void EnemyKilled_ScorePopup::Update() {
  // Scaled by frame time: speed 90 over a 0.02 s frame moves it 1.8 units.
  transform().SetPosition(transform().position() +
                          transform().up() * (static_cast<float>(speed) * platform::Time::deltaTime));
  if (!rising_ && PanelShown()) StartRise();
}

void EnemyKilled_ScorePopup::OnDisable() {
  // Deactivating the object stops its routines; the next showing starts a fresh one.
  rising_ = false;
}

platform::Routine EnemyKilled_ScorePopup::WaitndDestroy() {
  co_await platform::WaitForSeconds(destroyTime);
  transform().SetPosition(startpoint_);
  rising_ = false;
  if (popUPpanal) popUPpanal->SetActive(false);
}

// Without a panel this is true, so a new rise follows each finished one.
bool EnemyKilled_ScorePopup::PanelShown() const { return !popUPpanal || popUPpanal->activeSelf(); }

void EnemyKilled_ScorePopup::StartRise() {
  rising_ = true;
  StartCoroutine(WaitndDestroy());
}

}  // namespace game
