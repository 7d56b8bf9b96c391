/*
 * Holds the current level as one index, clamped on each change so that it stays within the light
 * count table.
 */
#include "platform/render/quality_settings.h"

namespace platform {

namespace {
constexpr int kDefaultLevel = 3;
// Indexed by level, so it needs one entry per name: level 3, "High", gives 2.
constexpr int kPixelLights[] = {0, 0, 1, 2, 3, 4};
int g_level = kDefaultLevel;
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const auto* list = new std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return *list;
}

int QualitySettings::GetQualityLevel() { return g_level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  (void)applyExpensiveChanges;
  const int last = static_cast<int>(names().size()) - 1;
  g_level = index < 0 ? 0 : (index > last ? last : index);
  pixelLightCount = kPixelLights[g_level];
}

void QualitySettings::Reset() {
  // Also undoes a pixelLightCount that a script changed directly.
  SetQualityLevel(kDefaultLevel);
  vSyncCount = 0;
}

}  // namespace platform
