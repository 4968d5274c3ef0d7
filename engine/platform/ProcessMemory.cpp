/*
 * Reads the process's resident memory from Linux procfs and its peak from getrusage, and turns
 * each failure into 0.0, so callers need no error path.
 */
#include "engine/platform/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

double ResidentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    // The file counts pages, so 25600 resident pages of 4096 bytes give 100.0.
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts it in kilobytes
}

}  // namespace engine
