#pragma once
// The ears of the scene. Its static switches act on every source of the running game.

#include "platform/core/behaviour.h"

namespace platform {

class AudioListener : public Behaviour {
 public:
  // Pauses every sound; sources keep their place and go on when it is cleared.
  static inline bool pause = false;
  static inline float volume = 1.0f;  // master volume, 0 to 1
};

}  // namespace platform
