#pragma once
#include <string>

namespace platform {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
};

}  // namespace platform
