/*
 * Links the panel's controls to engine settings and to what is stored. Start fills the controls
 * and the audio listener from the store; after that each bound handler applies its new value
 * before storing it. Both mute handlers go through SetMuted, so the flag, the listener and the
 * stored key change together. The static helpers validate stored or incoming indexes and need no
 * panel.
 */
#include "game/menus/setting_script.h"

#include <algorithm>

#include "game/save/saved_variables.h"
#include "game/save/variables.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/quality_settings.h"

namespace game {

using platform::PlayerPrefs;

void Setting_script::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("SetQuality", &Setting_script::SetQuality);
  table.Bind("SetFrameRate", &Setting_script::SetFrameRate);
  table.Bind("mute", &Setting_script::mute);
  table.Bind("SetSoundOn", &Setting_script::SetSoundOn);
  table.Bind("AdjustSliderSensitivity", &Setting_script::AdjustSliderSensitivity);
  table.Bind("AdjustSliderSmoothness", &Setting_script::AdjustSliderSmoothness);
}

void Setting_script::Start() {
  // Comes first because the two sliders below take their positions from Variables.
  SavedVariables::Load();
  // The controls show the stored state without firing their change events: opening the panel
  // changes no setting.
  if (QualityDropDown) QualityDropDown->SetValueWithoutNotify(ClampQuality(PlayerPrefs::GetInt(kQualityKey, 0)));
  if (FrameRateDropDown) FrameRateDropDown->SetValueWithoutNotify(PlayerPrefs::GetInt(kFrameRateKey, 0));
  if (SensitivitySliderValue) SensitivitySliderValue->SetValueWithoutNotify(Variables::SensitivityValue);
  if (SmoothnessSliderValue) SmoothnessSliderValue->SetValueWithoutNotify(Variables::SmoothnessValue);
  // The mute control starts from the stored state, which also decides the listener, so a first flip
  // always changes what is heard.
  isMute = StoredMute();
  platform::AudioListener::pause = isMute;
}

void Setting_script::SetQuality(int qualityIndex) {
  // With six quality levels an index of 9 becomes 5 and -1 becomes 0. The clamped level is stored,
  // not the raw argument.
  const int level = ClampQuality(qualityIndex);
  platform::QualitySettings::SetQualityLevel(level);
  PlayerPrefs::SetInt(kQualityKey, level);
}

void Setting_script::SetFrameRate(int Index) {
  const std::optional<int> fps = FrameRateFor(Index);
  // Leaves before the target or the stored index is touched, so a bad index cannot replace a good
  // one.
  if (!fps) return;
  platform::Application::targetFrameRate = *fps;
  // Stores the index rather than the rate: choosing 30 frames per second stores 2, which
  // FrameRateFor turns back into 30 at launch.
  PlayerPrefs::SetInt(kFrameRateKey, Index);
}

void Setting_script::mute() { SetMuted(!isMute); }

void Setting_script::SetSoundOn(bool soundOn) { SetMuted(!soundOn); }

void Setting_script::SetMuted(bool muted) {
  isMute = muted;
  platform::AudioListener::pause = muted;
  PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
}

void Setting_script::AdjustSliderSensitivity() {
  if (!SensitivitySliderValue) return;
  Variables::SensitivityValue = SensitivitySliderValue->value();
  SavedVariables::SaveVariables();
}

void Setting_script::AdjustSliderSmoothness() {
  if (!SmoothnessSliderValue) return;
  Variables::SmoothnessValue = SmoothnessSliderValue->value();
  SavedVariables::SaveVariables();
}

std::optional<int> Setting_script::FrameRateFor(int index) {
  // The negative test must precede the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(kFrameRates.size())) return std::nullopt;
  return kFrameRates[static_cast<size_t>(index)];
}

int Setting_script::ClampQuality(int qualityIndex) {
  const int levels = static_cast<int>(platform::QualitySettings::names().size());
  // The inner max keeps the upper bound at 0 when there are no levels; std::clamp is undefined
  // when its upper bound is below its lower one.
  return std::clamp(qualityIndex, 0, std::max(levels - 1, 0));
}

// A missing key reads as 0, so sound is on until a mute is stored; a value other than 1 also means
// sound on.
bool Setting_script::StoredMute() { return PlayerPrefs::GetInt(kMuteKey, 0) == 1; }

void Setting_script::ApplyStoredMute() { platform::AudioListener::pause = StoredMute(); }

void Setting_script::ApplyStoredFrameRate() {
  // With nothing stored the index is 0, so the target becomes 15 frames per second.
  if (const std::optional<int> fps = FrameRateFor(PlayerPrefs::GetInt(kFrameRateKey, 0)))
    platform::Application::targetFrameRate = *fps;
}

}  // namespace game
