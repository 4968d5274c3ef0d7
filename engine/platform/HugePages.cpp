#include "engine/platform/HugePages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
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

struct Range {
    uintptr_t begin = 0;
    uintptr_t end = 0;
};

// The heap's mappings ("[heap]" in the process's map), at most `capacity`.
size_t HeapRanges(Range* out, size_t capacity) {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    size_t count = 0;
    char line[512];
    bool lineStart = true;  // a line longer than the buffer comes in pieces: only a line's first piece is parsed
    while (count < capacity && std::fgets(line, sizeof line, maps)) {
        const size_t length = std::strlen(line);
        const bool whole = length > 0 && line[length - 1] == '\n';
        const bool parse = lineStart && whole;
        lineStart = whole;
        if (!parse || !std::strstr(line, " [heap]")) continue;
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line, "%lx-%lx", &begin, &end) != 2 || end <= begin) continue;
        out[count++] = {static_cast<uintptr_t>(begin), static_cast<uintptr_t>(end)};
    }
    std::fclose(maps);
    return count;
}

}  // namespace

HugePageResult BackHeapWithHugePages() {
    HugePageResult result;
    Range ranges[16];
    const size_t count = HeapRanges(ranges, std::size(ranges));
    for (size_t i = 0; i < count; ++i) {
        const Range r = ranges[i];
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
