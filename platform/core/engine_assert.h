#pragma once
// Checks of the engine's own invariants (handle slots, routine depth, the object tree): on in the
// sanitizer build (VANDREL_SANITIZE), compiled out in release. Authored data never trips one; a
// failed check is a fault in the engine, reported with its place before the program stops.

#ifdef VANDREL_ASSERTS
namespace platform::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* what, const char* file, int line);
}  // namespace platform::detail
#define VANDREL_ASSERT(cond, what) \
  ((cond) ? static_cast<void>(0) : ::platform::detail::AssertFailed(#cond, what, __FILE__, __LINE__))
#else
// Not evaluated; still a use of what it names, so release builds see no unused names.
#define VANDREL_ASSERT(cond, what) static_cast<void>(sizeof((cond) ? 1 : 0))
#endif
