// Images carried inside the framework itself.

#include <algorithm>
#include <string>

#include "agents/brain/brain.h"
#include "agents/core/log.h"
#include "platform/render/texture2d.h"
#include "platform/resources/embedded_resources.h"

namespace vandrel {

namespace {

constexpr std::string_view kResourcePrefix = "Vandrel.Resources.";
constexpr size_t kFirstBufferSize = 4096;

// A plain file name: the prefix is the only way in, and nothing may step out of it.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

void WarnImage(const std::string& name, const char* why) {
  LogWarning("Brain", "Embedded image '" + name + "' " + why + ". No image loaded.");
}

}  // namespace

std::vector<uint8_t> Brain::ReadStreamFully(platform::ResourceStream& stream) {
  const int64_t saved = stream.Position();
  stream.SetPosition(0);
  std::vector<uint8_t> buffer(kFirstBufferSize);
  size_t read = 0;
  for (;;) {
    const int chunk = stream.Read(buffer, static_cast<int>(read), static_cast<int>(buffer.size() - read));
    if (chunk <= 0) break;
    read += static_cast<size_t>(chunk);
    if (read < buffer.size()) continue;
    const int next = stream.ReadByte();
    if (next < 0) break;
    buffer.resize(buffer.size() * 2);
    buffer[read++] = static_cast<uint8_t>(next);
  }
  buffer.resize(read);
  stream.SetPosition(saved);
  return buffer;
}

std::shared_ptr<platform::Texture2D> Brain::LoadDllResource(const std::string& name, int width, int height) {
  if (!IsPlainName(name)) {
    WarnImage(name, "is not a plain resource name");
    return nullptr;
  }
  if (std::shared_ptr<platform::Texture2D> shipped = platform::Texture2D::Find(name)) return shipped;
  std::optional<platform::ResourceStream> stream = platform::EmbeddedResources::Open(std::string(kResourcePrefix) + name);
  if (!stream) {
    WarnImage(name, "was not found");
    return nullptr;
  }
  const std::vector<uint8_t> bytes = ReadStreamFully(*stream);
  auto image = std::make_shared<platform::Texture2D>(std::max(width, 1), std::max(height, 1),
                                                     platform::TextureFormat::ARGB32, false);
  if (!image->LoadImage(bytes)) {
    WarnImage(name, "could not be decoded");
    return nullptr;
  }
  return image;
}

}  // namespace vandrel
