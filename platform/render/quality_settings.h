#pragma once
// Quality levels: a named list, the current level, and the settings a level brings.

#include <string>
#include <vector>

namespace platform {

struct QualitySettings {
  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Clamped to the list of levels; also sets the level's pixel light count.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // Lights drawn per pixel; a script may change it for one render and put it back.
  static inline int pixelLightCount = 2;
  static inline int vSyncCount = 0;
  static void Reset();
};

}  // namespace platform
