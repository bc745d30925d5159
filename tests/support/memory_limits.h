#pragma once
// What a test that limits the process's memory (RLIMIT_AS) needs to know: whether the
// allocator is the sanitizer's, which reserves far more address space than it uses and so
// cannot run under such a limit, and how much address space the process uses now.

#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLITEDIT_SANITIZED_ALLOCATOR
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(BLITEDIT_SANITIZED_ALLOCATOR)
#define BLITEDIT_SANITIZED_ALLOCATOR
#endif

namespace blitedit::testing {

#ifdef BLITEDIT_SANITIZED_ALLOCATOR
inline constexpr bool kSanitizedAllocator = true;
#else
inline constexpr bool kSanitizedAllocator = false;
#endif

// The address space of the process as it is now, in bytes; 0 where /proc does not tell.
inline std::size_t AddressSpaceInUse() {
  unsigned long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace blitedit::testing
