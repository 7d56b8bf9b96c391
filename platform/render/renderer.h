#pragma once
// Something drawn. Headless: enabling and visibility are recorded, nothing is drawn.

#include "platform/core/behaviour.h"

namespace platform {

class Renderer : public Behaviour {
 public:
  bool isVisible() const;
};

}  // namespace platform
