#pragma once
// Frame clock. Written by the engine at each frame and fixed step; read by everyone.

namespace platform {

struct Time {
  static inline float time = 0.0f;             // scaled seconds since start (fixedTime inside fixed steps)
  static inline float deltaTime = 0.0f;        // scaled frame delta (the fixed step inside fixed steps)
  static inline float fixedDeltaTime = 0.02f;  // seconds per physics step
  static inline float fixedTime = 0.0f;        // scaled time of the current fixed step
  static inline float timeScale = 1.0f;        // 0 stops scaled calls, waits and fixed steps; at most 100
                                               // (a bad value is refused or bounded at the next frame)
  static inline float unscaledTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float realtimeSinceStartup = 0.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;
};

}  // namespace platform
