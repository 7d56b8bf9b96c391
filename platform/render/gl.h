#pragma once
// Low-level render state.

namespace platform {

struct GL {
  // Front faces are wound the other way round (set while rendering a mirrored view); recorded with
  // each render.
  static inline bool invertCulling = false;
};

}  // namespace platform
