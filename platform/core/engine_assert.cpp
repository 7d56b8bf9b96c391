/*
 * Built only with VANDREL_ASSERTS: writes the failed check to stderr, then aborts without
 * unwinding or running destructors.
 */
#include "platform/core/engine_assert.h"

#include <cstdio>
#include <cstdlib>

#ifdef VANDREL_ASSERTS
namespace platform::detail {
void AssertFailed(const char* condition, const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, what, condition);
  std::abort();
}
}  // namespace platform::detail
#endif
