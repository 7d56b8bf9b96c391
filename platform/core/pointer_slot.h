#pragma once
// Where a pointer starts its search in an open table whose size is a power of two. The product's
// high bits are taken: its low bits are only the pointer's own low bits reordered, and objects laid
// out at a regular stride share those, so masking them would crowd a few slots.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace platform {

inline size_t PointerSlot(const void* p, size_t tableSize) {
  const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
  const int bits = std::countr_zero(tableSize);  // tableSize = 2^bits
  return bits == 0 ? 0 : static_cast<size_t>(h >> (64 - bits));
}

}  // namespace platform
