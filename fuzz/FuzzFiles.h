#pragma once
// What the fuzz targets that read files share: a fresh folder of their own in memory-backed /dev/shm, the input
// written there as a file, and a world of the core layer only (the readers need no running systems).

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/WorldBase.h"

namespace fuzz {

// A new, empty folder "/dev/shm/hordedrive-NAME-fuzz-XXXXXX"; the run stops when it cannot be made.
inline std::string MakeFolder(const std::string& name) {
    std::string pattern = "/dev/shm/hordedrive-" + name + "-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Writes the input to `file` as it stands (nothing when the file cannot be opened).
inline void WriteInput(const std::string& file, const uint8_t* data, size_t size) {
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

struct ReaderWorld : engine::WorldBase {
    explicit ReaderWorld(engine::WorldOptions options) : WorldBase(std::move(options)) {}
};

}  // namespace fuzz
