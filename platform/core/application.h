#pragma once
// Process-level settings and requests.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Application {
  static inline int targetFrameRate = -1;
  static inline bool isEditor = false;
  static inline bool isPlaying = true;
  static inline std::string persistentDataPath;  // set by the runner (--data-dir) or the user's data home

  static void Quit();
  static bool quitRequested();
  // Opens http and https links only; recorded, never run through a shell. False when refused.
  static bool OpenURL(std::string_view url);
  static const std::vector<std::string>& openedURLs();
  static void Reset();
};

}  // namespace platform
