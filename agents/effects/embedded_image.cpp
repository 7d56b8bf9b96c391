#include "agents/effects/embedded_image.h"

#include <algorithm>
#include <string>

#include "platform/render/texture2d.h"
#include "platform/resources/embedded_resources.h"

namespace vandrel {

namespace {
constexpr std::string_view kPrefix = "Vandrel.Resources.";
constexpr size_t kFirstBufferSize = 4096;

// Puts the stream back where its reader found it, on every way out.
class PositionGuard {
 public:
  explicit PositionGuard(platform::ResourceStream& s) : stream_(s), position_(s.Position()) {}
  ~PositionGuard() { stream_.SetPosition(position_); }
  PositionGuard(const PositionGuard&) = delete;
  PositionGuard& operator=(const PositionGuard&) = delete;

 private:
  platform::ResourceStream& stream_;
  int64_t position_;
};

// A plain file name: the prefix is the only way in, and nothing may step out of it.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

}  // namespace

std::shared_ptr<platform::Texture2D> ReadEmbeddedImage(std::string_view name, int width, int height,
                                                       EmbeddedImageResult& result) {
  // Shipped textures are looked up by their registered name, which may hold folders; only the
  // embedded file's name is joined to the prefix, so only it has to be plain.
  if (auto shipped = platform::Texture2D::Find(name)) {
    result = EmbeddedImageResult::Shipped;
    return shipped;
  }
  if (!IsPlainName(name)) {
    result = EmbeddedImageResult::BadName;
    return nullptr;
  }
  std::string streamName(kPrefix);
  streamName += name;
  std::optional<platform::ResourceStream> stream = platform::EmbeddedResources::Open(streamName);
  if (!stream) {
    result = EmbeddedImageResult::Missing;
    return nullptr;
  }
  auto texture = std::make_shared<platform::Texture2D>(std::max(width, 1), std::max(height, 1),
                                                       platform::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> bytes = ReadStreamBytes(*stream);
  result = texture->LoadImage(bytes) ? EmbeddedImageResult::Decoded : EmbeddedImageResult::Undecodable;
  return texture;
}

std::shared_ptr<platform::Texture2D> LoadDllResource(std::string_view name, int width, int height) {
  EmbeddedImageResult ignored;
  return ReadEmbeddedImage(name, width, height, ignored);
}

// Doubles the buffer only once a probe byte proves there is more to read, so a stream that fits
// exactly is never copied.
std::vector<uint8_t> ReadStreamBytes(platform::ResourceStream& stream) {
  PositionGuard guard(stream);
  stream.SetPosition(0);
  std::vector<uint8_t> buffer(kFirstBufferSize);
  size_t count = 0;
  for (;;) {
    const int read = stream.Read(buffer, static_cast<int>(count), static_cast<int>(buffer.size() - count));
    if (read <= 0) break;
    count += static_cast<size_t>(read);
    if (count < buffer.size()) continue;
    const int next = stream.ReadByte();
    if (next < 0) break;
    buffer.resize(buffer.size() * 2);
    buffer[count++] = static_cast<uint8_t>(next);
  }
  buffer.resize(count);
  return buffer;
}

}  // namespace vandrel
