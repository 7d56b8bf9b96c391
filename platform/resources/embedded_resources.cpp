/*
 * Maps names to byte arrays held elsewhere and hands out streams over them. Register stores the
 * pointer without copying the bytes, and Open wraps it in a new ResourceStream with its own
 * position, so two readers of one file don't disturb each other. Seeking clamps that position to 0
 * .. Length, which Read and ReadByte rely on.
 */
#include "platform/resources/embedded_resources.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/debug.h"

namespace platform {

namespace {
struct Blob {
  const uint8_t* data;
  size_t size;
};
// Filled by static initialisers of generated files, so built on first use.
std::map<std::string, Blob, std::less<>>& Table() {
  static auto* table = new std::map<std::string, Blob, std::less<>>();
  return *table;
}
}  // namespace

void ResourceStream::SetPosition(int64_t position) { position_ = std::clamp<int64_t>(position, 0, Length()); }

int64_t ResourceStream::Seek(int64_t offset, SeekOrigin origin) {
  // With 10 bytes, Seek(-3, End) lands on 7 and Seek(5, End) is held at 10.
  const int64_t base = origin == SeekOrigin::Begin ? 0 : (origin == SeekOrigin::Current ? position_ : Length());
  SetPosition(base + offset);
  return position_;
}

int ResourceStream::Read(std::span<uint8_t> buffer, int offset, int count) {
  // Both are widened before the addition, so a large offset and count can't overflow an int.
  if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > buffer.size()) {
    Debug::LogError("ResourceStream: read of " + std::to_string(count) + " bytes at offset " + std::to_string(offset) +
                    " does not fit a buffer of " + std::to_string(buffer.size()));
    return 0;
  }
  const int64_t left = Length() - position_;
  const int n = static_cast<int>(std::min<int64_t>(left, count));
  // Also keeps the null pointer of an empty entry away from memcpy.
  if (n <= 0) return 0;
  std::memcpy(buffer.data() + offset, data_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int ResourceStream::ReadByte() {
  if (position_ >= Length()) return -1;
  return data_[position_++];
}

void EmbeddedResources::Register(std::string name, const uint8_t* data, size_t size) {
  // A null pointer is stored with size 0, so its stream starts at the end.
  Table().insert_or_assign(std::move(name), Blob{data, data ? size : 0});
}

std::optional<ResourceStream> EmbeddedResources::Open(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return std::nullopt;
  return ResourceStream(it->second.data, it->second.size);
}

bool EmbeddedResources::Exists(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> EmbeddedResources::Names() {
  std::vector<std::string> out;
  for (const auto& [name, blob] : Table()) out.push_back(name);
  return out;
}

}  // namespace platform
