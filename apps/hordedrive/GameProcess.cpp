#include "GameProcess.h"

#include <fstream>

#include "CommandLine.h"
#include "DataFolder.h"
#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefs.h"

#ifndef HORDEDRIVE_DEFAULT_ASSETS
#define HORDEDRIVE_DEFAULT_ASSETS "assets"
#endif

std::string AssetsFolderOf(const CommandLine& cl) {
    return cl.assetsDir.empty() ? FindDataFolder(ExecutablePath(), HORDEDRIVE_DEFAULT_ASSETS) : cl.assetsDir;
}

bool OpenGameProcess(const CommandLine& cl, bool headless, GameProcess& process, std::string& error) {
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(cl.developer);

    engine::WorldOptions options;
    options.assetsDir = AssetsFolderOf(cl);
    options.saveDir = cl.saveDir.empty() ? engine::DefaultSaveDir() : cl.saveDir;
    // An autoplay run is the robot's, not the player's: unless told where, it keeps its progress in a fresh folder
    // of its own, so that it neither starts from the player's level nor overwrites it, and a seed repeats exactly.
    if (cl.autoplay && cl.saveDir.empty()) {
        if (!process.autoplaySave.Create("hordedrive-autoplay", error)) {
            error = "the autoplay run's save record: " + error + " (give one with --save-dir)";
            return false;
        }
        options.saveDir = process.autoplaySave.path();
    }
    options.headless = headless;
    options.seed = cl.seed;
    // The world falls back to the default layer names on a broken layers.json; the game refuses it before.
    if (std::ifstream(options.assetsDir + "/layers.json").good()) {
        engine::LayerTable layers;
        if (!layers.Load(options.assetsDir + "/layers.json", error)) return false;
    }
    process.world = std::make_unique<engine::World>(options);
    return process.world->scenes.LoadBuildList(options.assetsDir, error);
}
