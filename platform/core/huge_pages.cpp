#include "platform/core/huge_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb=1";

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#else
  return false;
#endif
}
}  // namespace

void RestartWithHugePages(char** argv) {
  if (Sanitized() || !argv || !argv[0] || std::getenv("VANDREL_SMALL_PAGES")) return;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  // Already asked for (by this restart or by the caller): never a second time.
  if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) return;
  const std::string value = tunables && *tunables ? std::string(tunables) + ":" + kTunable : kTunable;
  if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Not restarted: go on as before, with the environment as it was.
  if (tunables) setenv("GLIBC_TUNABLES", tunables, 1);
  else unsetenv("GLIBC_TUNABLES");
}

}  // namespace platform
