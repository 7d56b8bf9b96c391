#pragma once
// Animates a kill or head-shot pop-up: while shown it rises along its own up axis, and
// `destroyTime` seconds after it was shown it is put back where it started and its panel hidden.
//
// One put-back routine runs per showing: a new one starts only once the last has ended (or was
// stopped by the object going inactive) and the panel is shown again.
// Per frame: one transform move.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace game {

class EnemyKilled_ScorePopup : public platform::Behaviour {
 public:
  // Authored settings.
  platform::Ref<platform::GameObject> popUPpanal;  // the panel shown and hidden; may be empty
  float destroyTime = 5.0f;                        // seconds the pop-up rises before it is put back
  int speed = 90;                                  // rising speed, units per second

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The routine that ends one rise: waits `destroyTime` (scaled), puts the pop-up back, hides the panel.
  platform::Routine WaitndDestroy();

 private:
  bool PanelShown() const;
  void StartRise();

  platform::Vector3 startpoint_{0.0f};  // own position when the component first ran
  bool rising_ = false;                 // a put-back routine is pending for the current showing
};

}  // namespace game
