#pragma once
// A picture in memory, 8 bits a channel. Encoded images (PNG, JPEG, BMP, TGA) decode into it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"

namespace platform {

enum class TextureFormat { ARGB32, RGBA32, RGB24, Alpha8 };

class Texture2D : public Texture {
 public:
  // Sides larger than kMaxSize are refused with an error line (the texture is then empty), so an
  // authoring slip cannot ask for gigabytes.
  static constexpr int kMaxSize = 1 << 14;
  // A texture of that size, every pixel transparent black. Memory is taken on the first write.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }

  // Decodes an encoded image and takes its size and pixels. On failure returns false and leaves
  // the texture as it was.
  bool LoadImage(std::span<const uint8_t> encoded);
  // Pixel (0, 0) is the bottom-left one, as the engine's textures count rows. Out of range: clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Red, green, blue, alpha bytes a pixel, bottom row first.
  const std::vector<uint8_t>& rawData() const;

  // Textures shipped with the game, found by name (the engine's loadable resources).
  static void Register(std::string name, std::shared_ptr<Texture2D> texture);
  // The registered texture, or empty.
  static std::shared_ptr<Texture2D> Find(std::string_view name);
  static void ClearRegistered();

 private:
  TextureFormat format_;
  bool mipChain_;
  void Allocate() const;
  mutable std::vector<uint8_t> pixels_;  // empty until first used
};

}  // namespace platform
