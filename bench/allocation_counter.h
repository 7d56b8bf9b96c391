#pragma once
// Counts the allocations made through operator new, so a benchmark can report how many its measured
// path makes. Include it in exactly one source of a benchmark program: it replaces the global
// operator new and delete. The replacement pairs malloc with free on purpose; GCC cannot see that
// through inlined allocators.

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> g_allocations{0};

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
