#pragma once
// A UI image.

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  std::string sprite;       // name of the shown picture; may be empty (a plain coloured box)
  float fillAmount = 1.0f;  // 0 to 1, for filled images
  bool preserveAspect = false;
};

}  // namespace platform
