/*
 * Tracks creation as a flag and counts renders; rendering into a released texture creates it again
 * if its size is positive.
 */
#include "platform/render/render_texture.h"

namespace platform {

RenderTexture::RenderTexture(int w, int h, int depth) : Texture(w, h), depth_(depth) {}

bool RenderTexture::Create() {
  created_ = width_ > 0 && height_ > 0;
  return created_;
}

void RenderTexture::Release() { created_ = false; }

void RenderTexture::MarkRendered() {
  if (!created_) Create();
  ++renderCount_;
}

}  // namespace platform
