#pragma once
// The shooter kit's player controller: hit points, healing, movement and look from the touch
// controls, and death with a fade of the screen to black.
//
// Look: the sensitivity and smoothing come from the stored keys "SensitivityValue" and
// "SmoothnessValue", read when the player starts and again every frame (the settings screen writes
// them). Damage arrives as the named messages "ApplyDamage" and "ApplyExplosionDamage" (a number),
// so the framework's agents can shoot the player by naming either.
//
// Cost per frame: two preference reads and a few vector operations; no allocation.

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class Image;

class FPSPlayer : public Behaviour {
 public:
  static constexpr const char* kSensitivityKey = "SensitivityValue";
  static constexpr const char* kSmoothnessKey = "SmoothnessValue";
  static constexpr float kDeathFadeSeconds = 1.2f;

  // Settings.
  float maximumHitPoints = 100.0f;
  float walkSpeed = 4.0f;     // world units per second at full stick
  float pitchLimit = 80.0f;   // degrees up or down
  Ref<GameObject> cameraObj;  // pitched by the look; may be empty: yaw only
  Ref<Image> painFadeImage;   // faded to opaque black at death; may be empty: the fade is only timed

  // State.
  float hitPoints = 100.0f;
  bool dead = false;
  float sensitivity = 0.0f;  // last read from "SensitivityValue"
  float smoothing = 0.0f;    // last read from "SmoothnessValue"

  // Raises the hit points by `amount`, up to the maximum; a dead player is not healed. The kit's
  // food and drink heal (`hungerThirst`) heals the same way: this stand-in keeps no hunger or thirst.
  void Heal(float amount, bool hungerThirst);
  // Lowers the hit points; at 0 or below the player dies, once.
  void ApplyDamage(float damage);
  // Fades the screen to black over 1.2 s, then calls the game's death hook.
  void Die();

  void BindCalls(CallTable& table) override;
  void Start() override;
  void Update() override;

 private:
  Routine DeathFade_();
  void ReadLookSettings_();

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float targetYaw_ = 0.0f;
  float targetPitch_ = 0.0f;
};

}  // namespace platform
