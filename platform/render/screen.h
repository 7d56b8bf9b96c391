#pragma once
// The display the game draws to (headless: its size only).

namespace platform {

struct Screen {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static inline int width = kDefaultWidth;    // pixels
  static inline int height = kDefaultHeight;  // pixels
  static inline float dpi = 160.0f;
  static inline bool fullScreen = true;

  // Sizes below one pixel are raised to one.
  static void SetResolution(int w, int h, bool fullscreen);
  static void Reset();
};

}  // namespace platform
