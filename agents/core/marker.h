#pragma once
// Marks a position in the editor: a cube, a small sphere and a line along the object's forward.

#include "agents/core/base.h"
#include "platform/math/color.h"

namespace vandrel {

class Marker : public Base {
 public:
  platform::Color color{0.0f, 0.0f, 1.0f, 0.5f};         // the cube
  platform::Color forwardColor{1.0f, 0.0f, 0.0f, 1.0f};  // the forward line
  float markerSize = 2.0f;                               // cube edge, world units

  void OnDrawGizmos() override;
};

}  // namespace vandrel
