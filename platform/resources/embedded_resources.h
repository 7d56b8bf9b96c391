#pragma once
// Files compiled into the program (see cmake/Resources.cmake), read as seekable streams by name.
// The framework's own files are registered under "Vandrel.Resources." + their file name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SeekOrigin { Begin, Current, End };

// A read-only view of one embedded file with a position. The bytes live as long as the program.
class ResourceStream {
 public:
  ResourceStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  int64_t Length() const { return static_cast<int64_t>(size_); }
  int64_t Position() const { return position_; }
  // Positions are clamped to 0 .. Length.
  void SetPosition(int64_t position);
  int64_t Seek(int64_t offset, SeekOrigin origin);
  bool CanSeek() const { return true; }
  // Copies up to `count` bytes into buffer[offset...] and returns how many; 0 at the end. Arguments
  // outside the buffer log an error and read nothing.
  int Read(std::span<uint8_t> buffer, int offset, int count);
  // The next byte, or -1 at the end.
  int ReadByte();

 private:
  const uint8_t* data_;
  size_t size_;
  int64_t position_ = 0;
};

struct EmbeddedResources {
  // Makes `size` bytes at `data` readable under `name` (a later registration replaces an earlier
  // one). The bytes must outlive the program's use of them; generated code passes static arrays.
  static void Register(std::string name, const uint8_t* data, size_t size);
  // A stream at position 0, or nothing when no file has that name.
  static std::optional<ResourceStream> Open(std::string_view name);
  static bool Exists(std::string_view name);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
};

}  // namespace platform
