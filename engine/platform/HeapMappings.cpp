#include "engine/platform/HeapMappings.h"

#include <cstdio>
#include <cstring>

namespace engine::platform_detail {

size_t HeapMappings(AddressRange* out, size_t capacity) {
#if defined(__linux__)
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
#else
    (void)out;
    (void)capacity;
    return 0;
#endif
}

}  // namespace engine::platform_detail
