// Images carried inside the framework itself, through the framework's one embedded-image reader.

#include <string>

#include "agents/brain/brain.h"
#include "agents/core/log.h"
#include "agents/effects/embedded_image.h"
#include "platform/render/texture2d.h"

namespace vandrel {

namespace {
void WarnImage(const std::string& name, const char* why) {
  LogWarning("Brain", "Embedded image '" + name + "' " + why + ". No image loaded.");
}
}  // namespace

std::vector<uint8_t> Brain::ReadStreamFully(platform::ResourceStream& stream) { return ReadStreamBytes(stream); }

std::shared_ptr<platform::Texture2D> Brain::LoadDllResource(const std::string& name, int width, int height) {
  // A shipped texture is found by its registered name, which may hold folders; only the embedded
  // file's name has to stay plain.
  if (std::shared_ptr<platform::Texture2D> shipped = platform::Texture2D::Find(name)) return shipped;
  EmbeddedImageResult result;
  std::shared_ptr<platform::Texture2D> image = ReadEmbeddedImage(name, width, height, result);
  switch (result) {
    case EmbeddedImageResult::Shipped:
    case EmbeddedImageResult::Decoded: return image;
    case EmbeddedImageResult::BadName: WarnImage(name, "is not a plain resource name"); break;
    case EmbeddedImageResult::Missing: WarnImage(name, "was not found"); break;
    case EmbeddedImageResult::Undecodable: WarnImage(name, "could not be decoded"); break;
  }
  return nullptr;
}

}  // namespace vandrel
