#pragma once
// A UI text label.

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
};

}  // namespace platform
