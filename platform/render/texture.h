#pragma once
// Base of the pictures that materials and cameras use. Textures are shared assets held by
// std::shared_ptr: whoever created one decides when it goes.

#include <string>

namespace platform {

// How an asset is shown and kept by tools; recorded only.
enum class HideFlags {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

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
