#pragma once
// The framework's reader of images it carries inside itself: a texture shipped with the game by
// that name, else the embedded file "Vandrel.Resources." + name decoded into a new texture. The
// effect builder and the brain both offer it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class ResourceStream;
class Texture2D;
}  // namespace platform

namespace vandrel {

enum class EmbeddedImageResult { Shipped, Decoded, BadName, Missing, Undecodable };

// The registered texture named `name`; else a `width` x `height` ARGB32 texture without mipmaps
// (at least 1 x 1) filled by decoding the embedded file; `result` says which. For the embedded file
// a name with a path separator or ".." is refused, so nothing outside the embedded files can be named;
// a shipped texture is found by its registered name whatever it holds. An undecodable
// file gives the texture as created (blank); a refused or missing name gives nothing.
std::shared_ptr<platform::Texture2D> ReadEmbeddedImage(std::string_view name, int width, int height,
                                                       EmbeddedImageResult& result);

// ReadEmbeddedImage without the result.
std::shared_ptr<platform::Texture2D> LoadDllResource(std::string_view name, int width, int height);

// Every byte of the stream from its start, whatever its position; the position is put back after.
std::vector<uint8_t> ReadStreamBytes(platform::ResourceStream& stream);

}  // namespace vandrel
