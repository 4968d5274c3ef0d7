#pragma once
// The world of one run of the executable and what must outlive it, opened from the flags: the data folder, the
// save folder (a scratch one for an autoplay run), the seed, the layer table checked, the build list read.

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/World.h"

struct CommandLine;

struct GameProcess {
    // Members close in the reverse order: the world first, while its window's GL context is live, then the
    // window, then the autoplay run's save folder.
    ScratchFolder autoplaySave;
    std::unique_ptr<engine::Platform> window;
    std::unique_ptr<engine::World> world;
};

// The data folder the flags name, or the installed one.
std::string AssetsFolderOf(const CommandLine& cl);

// Opens `process.world` (headless or not, as `headless` says) and reads its build list. False with `error` set,
// the line to print after "hordedrive: ", when a flag's folder or the data cannot be used.
bool OpenGameProcess(const CommandLine& cl, bool headless, GameProcess& process, std::string& error);
