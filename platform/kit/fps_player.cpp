/*
 * Each Update adds stick input to target angles, eases the real angles towards them, turns the
 * body for yaw and the camera for pitch, then moves along the body's axes. Damage lowers the hit
 * points until Die sets dead, which stops look, movement, healing and further damage. Die also
 * starts the coroutine that fades the screen and then calls the game's hook.
 */
#include "platform/kit/fps_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/kit/shooter_hooks.h"
#include "platform/kit/touch_controls.h"
#include "platform/math/mathf.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"

namespace platform {

void FPSPlayer::BindCalls(CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("ApplyDamage", &FPSPlayer::ApplyDamage);
  table.Bind("ApplyExplosionDamage", &FPSPlayer::ApplyDamage);
  table.Bind("Die", &FPSPlayer::Die);
}

void FPSPlayer::Start() {
  // Every mission starts unpaused, whatever the scene before it left behind.
  Time::timeScale = 1.0f;
  ReadLookSettings_();
  // Starting both angles at the placed yaw keeps the first Update from swinging the player round
  // to 0.
  yaw_ = targetYaw_ = transform().eulerAngles().y;
}

void FPSPlayer::ReadLookSettings_() {
  sensitivity = PlayerPrefs::GetFloat(kSensitivityKey, 0.0f);
  smoothing = PlayerPrefs::GetFloat(kSmoothnessKey, 0.0f);
}

void FPSPlayer::Update() {
  ReadLookSettings_();
  if (dead) return;

  targetYaw_ += TouchControls::GetAxis(TouchControls::kLookX) * sensitivity;
  targetPitch_ =
      Mathf::Clamp(targetPitch_ - TouchControls::GetAxis(TouchControls::kLookY) * sensitivity, -pitchLimit, pitchLimit);
  // The smoothing is the look's time constant in seconds: 0 follows the stick at once.
  const float follow = smoothing > 0.0f ? 1.0f - std::exp(-Time::deltaTime / smoothing) : 1.0f;
  // With smoothing 0.1 and a 0.02 s frame, follow is 1 - e^-0.2, about 0.18 of the gap. The
  // exponential keeps the easing speed independent of the frame rate.
  yaw_ += (targetYaw_ - yaw_) * follow;
  pitch_ += (targetPitch_ - pitch_) * follow;
  transform().SetRotation(Quat::Euler(0.0f, yaw_, 0.0f));
  if (GameObject* cam = cameraObj.get()) cam->transform().SetLocalRotation(Quat::Euler(pitch_, 0.0f, 0.0f));

  const Vector2 stick(TouchControls::GetAxis(TouchControls::kHorizontal),
                      TouchControls::GetAxis(TouchControls::kVertical));
  if (stick.x != 0.0f || stick.y != 0.0f) {
    const Vector3 move = transform().right() * stick.x + transform().forward() * stick.y;
    // A full diagonal of (1,1) has length 1.41 and is cut to 1, so it is no faster than straight
    // ahead; a half-pushed stick keeps its half speed.
    transform().SetPosition(transform().position() + Vec3::ClampMagnitude(move, 1.0f) * walkSpeed * Time::deltaTime);
  }
}

void FPSPlayer::Heal(float amount, bool hungerThirst) {
  (void)hungerThirst;
  if (dead || amount <= 0.0f) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void FPSPlayer::ApplyDamage(float damage) {
  // Written as a negated comparison so that NaN is refused along with zero and negative damage.
  if (dead || !(damage > 0.0f)) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Die();
}

void FPSPlayer::Die() {
  if (dead) return;
  dead = true;
  // Die can also arrive as a message while hit points remain.
  if (hitPoints > 0.0f) hitPoints = 0.0f;
  StartCoroutine(DeathFade_());
}

Routine FPSPlayer::DeathFade_() {
  if (Image* fade = painFadeImage.get()) {
    fade->gameObject().SetActive(true);
    fade->color = Color::black();
    fade->SetAlpha(0.0f);
    fade->CrossFadeAlpha(1.0f, kDeathFadeSeconds, false);
  }
  co_await WaitForSeconds(kDeathFadeSeconds);
  if (ShooterHooks::playerDeathFaded) ShooterHooks::playerDeathFaded();
}

}  // namespace platform
