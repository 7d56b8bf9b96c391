#pragma once
// A texture that cameras render into.

#include "platform/render/texture.h"

namespace platform {

class RenderTexture : public Texture {
 public:
  // `depth`: bits of the depth buffer (0, 16, 24).
  RenderTexture(int width, int height, int depth);

  int depth() const { return depth_; }
  bool isPowerOfTwo = false;
  // Allocates the texture's memory; done on first use anyway.
  bool Create();
  // Frees the memory; the texture is created again when next rendered into.
  void Release();
  bool IsCreated() const { return created_; }
  // Renders made into this texture, for tests.
  int renderCount() const { return renderCount_; }
  // Engine: a camera has rendered into it.
  void MarkRendered();

 private:
  int depth_;
  bool created_ = false;
  int renderCount_ = 0;
};

}  // namespace platform
