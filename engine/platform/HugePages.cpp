#include "engine/platform/HugePages.h"

#include "engine/platform/HeapMappings.h"

#include <cstdint>
#include <iterator>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

#if defined(__linux__)

namespace {

#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;  // Linux 6.1; older kernels answer EINVAL and nothing changes
#endif
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;

}  // namespace

HugePageResult BackHeapWithHugePages() {
    HugePageResult result;
    platform_detail::AddressRange ranges[16];
    const size_t count = platform_detail::HeapMappings(ranges, std::size(ranges));
    for (size_t i = 0; i < count; ++i) {
        const platform_detail::AddressRange r = ranges[i];
        result.heapBytes += r.end - r.begin;
        // Only whole aligned huge pages inside the heap.
        const uintptr_t begin = (r.begin + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t end = r.end & ~(kHugePage - 1);
        if (end <= begin) continue;
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_COLLAPSE) == 0) result.collapsedBytes += end - begin;
    }
    return result;
}

#else

HugePageResult BackHeapWithHugePages() { return {}; }

#endif

}  // namespace engine
