// --dump-scene N: a scene of the build list printed as a tree of objects and components, without running it.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameProcess.h"
#include "Modes.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneLoader.h"

int DumpMode(const CommandLine& cl) {
    GameProcess process;
    std::string error;
    if (!OpenGameProcess(cl, true, process, error)) {
        std::fprintf(stderr, "hordedrive: %s\n", error.c_str());
        return 1;
    }
    engine::World& world = *process.world;
    const int index = *cl.dumpScene;
    if (index >= world.scenes.sceneCountInBuildSettings()) {
        std::fprintf(stderr, "hordedrive: --dump-scene %d: the build list has %d scenes\n%s\n", index,
                     world.scenes.sceneCountInBuildSettings(), UsageText());
        return 2;
    }
    const std::string& path = world.scenes.buildList()[static_cast<size_t>(index)];
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    engine::LoadError e;
    if (!engine::SceneLoader::LoadFile(world, path, false, roots, e)) {
        std::fprintf(stderr, "hordedrive: %s\n", e.ToString().c_str());
        return 1;
    }
    std::cout << "scene " << index << " (" << path << ")\n";
    for (const auto& root : roots) engine::DumpObject(world, *root, std::cout, 1);
    return 0;
}
