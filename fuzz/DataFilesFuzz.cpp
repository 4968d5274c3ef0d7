// The data folder's own files beside the scenes: the input as build.json, layers.json and physics.json, read
// the way the game checks them at start. Each either reads or is refused with one line (file, place, reason)
// that stays short whatever the input quotes.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldBase.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

std::string Folder() {
    char pattern[] = "/dev/shm/hordedrive-data-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    return made;
}

void Write(const std::string& file, const uint8_t* data, size_t size) {
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

struct ReaderWorld : engine::WorldBase {
    explicit ReaderWorld(engine::WorldOptions options) : WorldBase(std::move(options)) {}
};

// One line, and short: the quotations in it are cut.
void CheckError(const std::string& error) {
    if (error.empty() || error.size() > 4096 || error.find('\n') != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return Folder();
    }();
    std::error_code ec;
    for (const char* name : {"build.json", "layers.json", "physics.json"}) std::filesystem::remove(dir + "/" + name, ec);

    // As the build list.
    Write(dir + "/build.json", data, size);
    {
        ReaderWorld world(engine::WorldOptions{.assetsDir = dir});
        std::string error;
        if (world.scenes.LoadBuildList(dir, error)) {
            for (const std::string& scene : world.scenes.buildList()) {
                // Every path the list keeps stays inside the data folder: relative, no part "..".
                if (scene.empty() || scene.front() == '/') __builtin_trap();
                for (size_t start = 0; start <= scene.size();) {
                    const size_t slash = std::min(scene.find('/', start), scene.size());
                    if (scene.compare(start, slash - start, "..") == 0) __builtin_trap();
                    start = slash + 1;
                }
            }
        } else {
            CheckError(error);
        }
    }
    std::filesystem::remove(dir + "/build.json", ec);

    // As the layer table; a table that reads names every layer by a name that maps back to it.
    Write(dir + "/layers.json", data, size);
    engine::LayerTable layers;
    {
        std::string error;
        if (layers.Load(dir + "/layers.json", error)) {
            for (int layer = 0; layer < 32; ++layer) {
                const std::string name = layers.LayerToName(layer);
                if (!name.empty() && layers.NameToLayer(name) < 0) __builtin_trap();
            }
        } else {
            CheckError(error);
            layers = engine::LayerTable();
        }
    }
    std::filesystem::remove(dir + "/layers.json", ec);

    // As the physics settings, against the default layer names.
    Write(dir + "/physics.json", data, size);
    {
        std::string error;
        if (!engine::CheckPhysicsSettings(dir, engine::LayerTable(), error)) CheckError(error);
    }
    return 0;
}
