/*
 * Rounds a byte range inward to whole pages and asks Linux to drop them; on other systems it does
 * nothing and returns 0.
 */
#include "platform/ResidentPages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Platform {

size_t LetGoOfReadOnlyPages(const void* begin, size_t size) {
#if defined(__linux__)
    if (begin == nullptr || size == 0)
        return 0;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<uintptr_t>(begin);
    // The start rounds up, the end down: with 4096-byte pages, 5000 to 13000 becomes 8192 to
    // 12288.
    const uintptr_t first = (at + page - 1) & ~(page - 1);
    const uintptr_t last = (at + size) & ~(page - 1);
    if (last <= first)
        return 0;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0 ? last - first : 0;
#else
    (void)begin;
    (void)size;
    return 0;
#endif
}

} // namespace Platform
