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
#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldBase.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

// One line, and short: the quotations in it are cut.
void CheckError(const std::string& error) {
    if (error.empty() || error.size() > 4096 || error.find('\n') != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return fuzz::MakeFolder("data");
    }();
    std::error_code ec;
    for (const char* name : {"build.json", "layers.json", "physics.json"}) std::filesystem::remove(dir + "/" + name, ec);

    // As the build list.
    fuzz::WriteInput(dir + "/build.json", data, size);
    {
        fuzz::ReaderWorld world(engine::WorldOptions{.assetsDir = dir});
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
    fuzz::WriteInput(dir + "/layers.json", data, size);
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
    fuzz::WriteInput(dir + "/physics.json", data, size);
    {
        std::string error;
        if (!engine::CheckPhysicsSettings(dir, engine::LayerTable(), error)) CheckError(error);
    }
    return 0;
}
