#include "engine/platform/HeapHeadroom.h"

#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/platform/HeapMappings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels answer EINVAL
#endif

// Touches `bytes` above what the heap holds and frees it into the allocator's top, which it is told to keep.
size_t TouchRoom(size_t bytes) {
#if defined(__GLIBC__)
    // Blocks under the allocator's threshold for mapping memory of their own, so they come from the heap.
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kPage = 4096;
    // A level's load frees megabytes at once: handed back, they would only be faulted in again at the next peak.
    // Setting this also fixes the allocator's threshold for mapping a block on its own (128 KB by default): larger
    // blocks, made at loads, get mappings of their own and go back when freed, outside the room.
    if (mallopt(M_TRIM_THRESHOLD, 1 << 30) == 0) return 0;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    size_t touched = 0;
    while (touched < bytes) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        // Through a volatile pointer: a store to memory freed right after may otherwise be left out.
        auto* view = static_cast<volatile unsigned char*>(block);
        for (size_t at = 0; at < kBlock; at += kPage) view[at] = 0;
        blocks.push_back(block);
        touched += kBlock;
    }
    // Newest first, so that each block joins the top as it is freed instead of waiting in a bin.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    return touched;
#else
    (void)bytes;
    return 0;
#endif
}

}  // namespace

HeapHeadroomResult KeepHeapHeadroom(size_t roomBytes) {
    HeapHeadroomResult result;
    result.roomBytes = TouchRoom(roomBytes);
    platform_detail::AddressRange ranges[16];
    const size_t count = platform_detail::HeapMappings(ranges, std::size(ranges));
    result.populated = count > 0;
    for (size_t i = 0; i < count; ++i) {
        const platform_detail::AddressRange r = ranges[i];
        result.heapBytes += r.end - r.begin;
#if defined(__linux__)
        // Pages never written read as zeros; backing them now changes no byte, only when the fault is taken.
        if (madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_POPULATE_WRITE) != 0) result.populated = false;
#else
        result.populated = false;
#endif
    }
    return result;
}

}  // namespace engine
