#include "platform/core/huge_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb=1";
constexpr const char* kRestarted = "VANDREL_HUGE_PAGES_RESTART";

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
  // Already asked for, by the caller or by this restart (marked apart as well, in case a C library
  // that does not know the setting drops it): never a second time.
  const char* found = std::getenv("GLIBC_TUNABLES");
  if (std::getenv(kRestarted) || (found && std::strstr(found, "glibc.malloc.hugetlb"))) return;
  const bool had = found != nullptr;
  const std::string before = had ? found : "";  // a copy: setenv may replace what getenv gave
  const std::string value = before.empty() ? kTunable : before + ":" + kTunable;
  if (setenv(kRestarted, "1", 1) != 0 || setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
  // By the program's own path, not /proc/self/exe, so that the process keeps its name.
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    execv(self, argv);
  }
  // Not restarted: go on as before, with the environment as it was.
  if (had) setenv("GLIBC_TUNABLES", before.c_str(), 1);
  else unsetenv("GLIBC_TUNABLES");
  unsetenv(kRestarted);
}

}  // namespace platform
