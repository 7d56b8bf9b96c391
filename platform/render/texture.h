#pragma once
// Base of the pictures that materials and cameras use. Textures are shared assets held by
// std::shared_ptr: whoever created one decides when it goes.

#include <string>

#include "platform/core/hide_flags.h"

namespace platform {

class Texture {
 public:
  virtual ~Texture() = default;
  std::string name;
  HideFlags hideFlags = HideFlags::None;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Texture(int w, int h) : width_(w > 0 ? w : 0), height_(h > 0 ? h : 0) {}
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
