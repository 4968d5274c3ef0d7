#include "engine/platform/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// The kernel's summary of the process's mappings, which walks the page tables: exact, and costs a fraction of a
// millisecond, so it is read at a run's end, not every frame. -1 where there is none.
double MappedResidentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
    if (!f) return -1.0;
    double megabytes = -1.0;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kilobytes = 0;
        if (std::sscanf(line, "Rss: %ld kB", &kilobytes) == 1) {
            megabytes = static_cast<double>(kilobytes) / 1024.0;
            break;
        }
    }
    std::fclose(f);
    return megabytes;
}

}  // namespace

double ResidentMegabytes() {
    // Not the process's running count (statm): that one is summed lazily across processors and may lag the true
    // figure by dozens of pages, which reads as growth from one run to the next where there is none.
    if (const double exact = MappedResidentMegabytes(); exact >= 0) return exact;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

double HeapInUseMegabytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();  // every arena; blocks it mapped on their own included
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts it in kilobytes
}

}  // namespace engine
