#pragma once
// The heap on huge pages. A battle's scans read thousands of objects scattered over some hundred
// megabytes, and on 4 KB pages nearly every one of those reads also misses the address cache; the
// C library puts its heap on transparent huge pages only when told so as the process starts
// ("glibc.malloc.hugetlb=1" in GLIBC_TUNABLES). Where that is not yet set, the program starts itself
// again with it, once, before doing anything else; nothing else changes. Skipped under the
// sanitizers (they bring their own allocator) and where VANDREL_SMALL_PAGES is set; a restart that
// cannot be made leaves the program running as it is.

namespace platform {

// Call first thing in main, with main's argv. Returns only when the program goes on as it is.
void RestartWithHugePages(char** argv);

}  // namespace platform
