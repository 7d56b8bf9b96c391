#pragma once
// The settings panel: quality and frame-rate choosers, the mute control and the look sensitivity and
// smoothing sliders. Each choice takes effect at once and is stored: quality, frame rate and mute
// under keys of their own, the two slider values as saved variables (which the look control reads).
//
// The launch-time side of these settings (mute and frame rate restored from the store) is here too,
// as static operations, so the main menu applies them the same way before this panel is opened.

#include <array>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"

namespace game {

class Setting_script : public platform::Behaviour {
 public:
  static constexpr const char* kQualityKey = "SelectedQuality";  // engine quality level index
  static constexpr const char* kFrameRateKey = "FrameRates";     // index into kFrameRates
  static constexpr const char* kMuteKey = "MuteState";           // 1 muted, 0 sound on
  // Target frames per second by frame-rate index.
  static constexpr std::array<int, 4> kFrameRates{15, 20, 30, 60};

  bool isMute = false;  // sound muted by this panel; starts from the stored mute state

  platform::Ref<platform::Dropdown> FrameRateDropDown;     // entries in the order of kFrameRates; may be empty
  platform::Ref<platform::Dropdown> QualityDropDown;       // entries in the order of the quality levels; may be empty
  platform::Ref<platform::Slider> SensitivitySliderValue;  // may be empty
  platform::Ref<platform::Slider> SmoothnessSliderValue;   // may be empty

  void BindCalls(platform::CallTable& table) override;
  void Start() override;

  // Clamps the index to the quality levels that exist, applies it and stores it.
  void SetQuality(int qualityIndex);
  // For an index of kFrameRates: sets the target frame rate and stores the index; others change nothing.
  void SetFrameRate(int Index);
  // Flips the mute state: pauses or resumes every sound and stores it.
  void mute();
  // The sound toggle's state (on means sound on): sets the mute state to match it, rather than flipping.
  void SetSoundOn(bool soundOn);
  // Copy the slider's value into the saved variable, then save.
  void AdjustSliderSensitivity();
  void AdjustSliderSmoothness();

  // Frames per second for a frame-rate index, or nothing outside the table.
  static std::optional<int> FrameRateFor(int index);
  static int ClampQuality(int qualityIndex);
  static bool StoredMute();
  // At launch: pause or resume the listener from the stored mute state, and set the target frame rate
  // from the stored frame-rate index (a stored index outside the table changes nothing).
  static void ApplyStoredMute();
  static void ApplyStoredFrameRate();

 private:
  void SetMuted(bool muted);
};

}  // namespace game
