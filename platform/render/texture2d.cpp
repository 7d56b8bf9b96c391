/*
 * Holds pixels as four bytes each, filled by SetPixel or by decoding an encoded image. Storage
 * comes through Allocate on the first SetPixel or rawData call, while LoadImage replaces size and
 * pixels together. A separate name table, shared by the whole program, keeps registered textures
 * alive until they are replaced or cleared.
 */
#include "platform/render/texture2d.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/debug.h"

// The decoder is compiled here only. Decoding works from memory, for the formats the game ships,
// and refuses images so large that their pixels could not sensibly be held.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// Has to match kMaxSize: LoadImage takes the decoder's size as it comes, without a check of its
// own.
#define STBI_MAX_DIMENSIONS (1 << 14)  // Texture2D::kMaxSize
#include <stb_image.h>

namespace platform {

namespace {
// Stays on the heap for good, so static initialisers and destructors can both use it. std::less<>
// lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Registered() {
  static auto* textures = new std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>();
  return *textures;
}

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : Texture(w, h), format_(format), mipChain_(mipChain) {
  if (width_ <= kMaxSize && height_ <= kMaxSize) return;
  Debug::LogError("Texture2D: a texture of " + std::to_string(w) + " x " + std::to_string(h) +
                  " pixels is larger than " + std::to_string(kMaxSize) + " a side; it stays empty");
  // With both sides 0 every coordinate is out of range, so SetPixel never takes memory.
  width_ = height_ = 0;
}

void Texture2D::Allocate() const {
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (pixels_.size() != bytes) pixels_.assign(bytes, 0);
}

const std::vector<uint8_t>& Texture2D::rawData() const {
  Allocate();
  return pixels_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> encoded) {
  if (encoded.empty() || encoded.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load_thread(1);  // files store the top row first
  // Four channels are asked for whatever the file holds, so the layout matches SetPixel's.
  stbi_uc* data = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
  if (!data) return false;
  width_ = w;
  height_ = h;
  pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

Color Texture2D::GetPixel(int x, int y) const {
  // A texture never written to has no bytes to index, and reading a pixel takes none.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::clear();
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color(pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Allocate();
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
}

void Texture2D::Register(std::string name, std::shared_ptr<Texture2D> texture) {
  Registered().insert_or_assign(std::move(name), std::move(texture));
}

std::shared_ptr<Texture2D> Texture2D::Find(std::string_view name) {
  auto it = Registered().find(name);
  return it == Registered().end() ? nullptr : it->second;
}

void Texture2D::ClearRegistered() { Registered().clear(); }

}  // namespace platform
